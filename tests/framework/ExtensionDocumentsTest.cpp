// The stand-in host makes one extension document per host document through every registered document
// class, finds it under the class's key and closes it when the host document goes.
#include "framework/DocumentClassBase.h"
#include "framework/FrameworkAccess.h"
#include "framework/KYRDocument.h"
#include "host/vexil/ExtensionDocuments.h"
#include "tests/framework/TestObjects.h"

#include <gtest/gtest.h>

namespace {

// Registers one document class and one class object that makes no documents, gives each of two
// host documents an ExtensionDocuments, and follows the framework documents through lookup,
// explicit closing and scope exit. Two counters, raised by Close and by the destructor, show that
// a document was both closed and freed. They start at zero and are not reset, so the expected
// totals hold for a single run of the test in a process.
constexpr GUID TestDocumentCLSID = KYR::MakeGuid("8e3d5b2a-1f47-4c69-b0e8-5a9c6d2f7b98");

int closed, destroyed;

class Document : public KYRDocument {
public:
    using KYRDocument::HostDocumentLink;
    using KYRDocument::KYRDocument;
    HRESULT STDMETHODCALLTYPE Close() override {
        ++closed;
        return S_OK;
    }
    ~Document() override { ++destroyed; }
};

class DocumentClass : public KYRDocumentClass<Document> {
public:
    DocumentClass()
        : KYRDocumentClass(L"Documents", TestDocumentCLSID, KYRCustomDocClassId, 0x00120000, 1, 0) {}
};

// A registered class object that makes no documents.
class OtherClass : public IKYRClassObject {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        *object = iid == IID_IUnknown || iid == KYR::IidOf<IKYRClassObject>() ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    // The object lives on the test's stack, so the count is a constant and Release must not delete
    // anything.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // Reports the same id as DocumentClass and is registered first, so the lookup under 0x00120000
    // succeeds only if this class does not hide the one that makes documents.
    HRESULT STDMETHODCALLTYPE GetMessageClassId(ULONG* id) override { return *id = 0x00120000, S_OK; }
    HRESULT STDMETHODCALLTYPE GetClassID(GUID* id) override { return *id = GUID{}, S_OK; }
    HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override { return *name = nullptr, S_OK; }
    HRESULT STDMETHODCALLTYPE IsClassID(const GUID*) override { return S_FALSE; }
};

struct HostDocument : IKYRDocumentLink {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        *object = iid == IID_IUnknown || iid == KYR::IidOf<IKYRDocumentLink>() ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetLinkedObject(IUnknown** object) override {
        return *object = nullptr, E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetParentDocument(IUnknown** document) override {
        return *document = nullptr, E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetModified(SHORT) override { return S_OK; }
};

TEST(ExtensionDocuments, OneFrameworkDocumentPerHostDocumentAndClass) {
    IKYRClassRegistry* registry = KYRGetClassRegistry();
    ASSERT_NE(registry, nullptr);
    OtherClass other;
    auto* documentClass = new DocumentClass;
    registry->RegisterClassObject(&other);
    registry->RegisterClassObject(documentClass);
    InitializeDocumentClasses();
    EXPECT_NE(documentClass->FrameworkObject(), nullptr);

    HostDocument first, second;
    {
        ExtensionDocuments ofFirst, ofSecond;
        ofFirst.CreateFor(&first);
        ofSecond.CreateFor(&second);
        ICustomDocument* a = ofFirst.Find(0x00120000);
        ICustomDocument* b = ofSecond.Find(0x00120000);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_NE(a, b);
        // The downcast goes through ICustomDocument2 and is valid because DocumentClass makes this
        // Document type.
        EXPECT_EQ(static_cast<Document*>(static_cast<ICustomDocument2*>(a))->HostDocumentLink(), &first);
        EXPECT_EQ(static_cast<Document*>(static_cast<ICustomDocument2*>(b))->HostDocumentLink(), &second);
        EXPECT_EQ(ofFirst.Find(0x00130000), nullptr);
        ofFirst.CloseAll();
        EXPECT_EQ(closed, 1);
        // The document has been destroyed at this point, so a dangles and may no longer be used.
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(ofFirst.Find(0x00120000), nullptr);
    }
    // Leaving the scope closes the document of second. The already emptied ofFirst adds nothing,
    // so the totals are 2 and not 3.
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(destroyed, 2);
}

} // namespace
