// The module-wide list of class objects and its registration walk.
#include "framework/ClassObject.h"
#include "tests/framework/CountingFramework.h"

#include <gtest/gtest.h>

namespace {

// A class object on the list while it lives.
class Node : public KYRClassObject, public IKYRClassObject {
public:
    IKYRClassObject* GetClassObject() override { return this; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetMessageClassId(ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClassID(GUID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetName(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsClassID(const GUID*) override { return S_FALSE; }
};

CountingFramework& Framework() {
    static CountingFramework* framework = new CountingFramework;
    return *framework;
}

TEST(ClassObjectList, AnEmptyListFetchesNoRegistry) {
    Framework().registered.clear();
    int queries = Framework().registryQueries;
    KYRClassObject::RegisterAll();
    EXPECT_EQ(Framework().registryQueries, queries);
    EXPECT_TRUE(Framework().registered.empty());
}

TEST(ClassObjectList, NodesAreRegisteredNewestFirstAndAgainOnEveryWalk) {
    Framework().registered.clear();
    Node a, b;
    KYRClassObject::RegisterAll();
    EXPECT_EQ(Framework().registered, (std::vector<IKYRClassObject*>{&b, &a}));

    IKYRClassObject* gone = nullptr;
    {
        Node c;
        gone = &c;
        EXPECT_EQ(Framework().registered.size(), 2u);
        KYRClassObject::RegisterAll();
        EXPECT_EQ(Framework().registered, (std::vector<IKYRClassObject*>{&b, &a, &c, &b, &a}));
    }
    // A node that went is off the list; the registry is the cached one: it was asked for once.
    KYRClassObject::RegisterAll();
    EXPECT_EQ(Framework().registered, (std::vector<IKYRClassObject*>{&b, &a, gone, &b, &a, &b, &a}));
    EXPECT_EQ(Framework().registryQueries, 1);
}

} // namespace
