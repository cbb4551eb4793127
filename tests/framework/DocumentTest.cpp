// Document classes and extension documents in the stand-in framework: the sites the framework makes for
// them, the interfaces they answer and what they hand to their sites.
#include "framework/ChildDocument.h"
#include "framework/DocumentClassBase.h"
#include "framework/EventMap.h"
#include "framework/FrameworkDocument.h"
#include "framework/interfaces/KyrDebug.h"
#include "framework/interfaces/ZELString.h"
#include "tests/framework/TestObjects.h"

#include <gtest/gtest.h>

namespace {

constexpr GUID TestDocumentCLSID = KYR::MakeGuid("8e3d5b2a-1f47-4c69-b0e8-5a9c6d2f7b99");

int documentsDestroyed;

class TestDocument : public KYRDocument {
public:
    using KYRDocument::HostDocumentLink;
    using KYRDocument::KYRDocument;
    ~TestDocument() override { ++documentsDestroyed; }
};

class TestDocumentClass : public KYRDocumentClass<TestDocument> {
public:
    explicit TestDocumentClass(const wchar_t* name = L"Test Document")
        : KYRDocumentClass(name, TestDocumentCLSID, KYRCustomDocClassId, 0x01230000, 1, 0) {}
    int runs = 0;
    void OnRun() { ++runs; }
    KYR_DECLARE_EVENT_MAP(TestDocumentClass);
};

KYR_BEGIN_EVENT_MAP(TestDocumentClass)
KYR_COMMAND(KYR_KEY(0x01230002), OnRun)
KYR_END_EVENT_MAP()

// A host document: its link and its event source.
class TestHostDocument : public IKYRDocumentLink, public TestObservable {
public:
    struct Fired {
        ULONG key;
        KYRTwoWordsEvent record;
        std::wstring oldTitle;
    };
    std::vector<Fired> fired;
    std::vector<SHORT> modified;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        *object = nullptr;
        if (iid == IID_IUnknown || iid == KYR::IidOf<IKYRDocumentLink>())
            *object = static_cast<IKYRDocumentLink*>(this);
        else if (iid == KYR::IidOf<IKYRObservable>())
            *object = static_cast<IKYRObservable*>(this);
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetLinkedObject(IUnknown** object) override {
        *object = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetParentDocument(IUnknown** document) override {
        *document = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetModified(SHORT value) override {
        modified.push_back(value);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Fire(ULONG key, const void* data) override {
        auto record = *static_cast<const KYRTwoWordsEvent*>(data);
        fired.push_back({key, record, reinterpret_cast<const wchar_t*>(record.second)});
        return S_OK;
    }
};

template <class I> I* Query(IUnknown* object) {
    I* result = nullptr;
    object->QueryInterface(KYR::IidOf<I>(), reinterpret_cast<void**>(&result));
    return result;
}

std::wstring Text(BSTR text) {
    return text ? text : L"(null)";
}

TEST(DocumentClass, AnswersItsNamesAndIds) {
    auto* documentClass = new TestDocumentClass;
    documentClass->AddRef();
    BSTR name = SysAllocString(L"old");
    EXPECT_EQ(documentClass->GetName(&name), S_OK);
    EXPECT_EQ(Text(name), L"Test Document");
    SysFreeString(name);
    ULONG value = 0, id = 0;
    documentClass->GetClassValue(&value);
    documentClass->GetMessageClassId(&id);
    GUID clsid{}, documentClsid{};
    documentClass->GetClassID(&clsid);
    documentClass->GetDocumentClsid(&documentClsid);
    EXPECT_EQ(value, 1u);
    EXPECT_EQ(id, 0x01230000u);
    EXPECT_EQ(clsid, KYRCustomDocClassId);
    EXPECT_EQ(documentClsid, TestDocumentCLSID);

    GUID copy = KYRCustomDocClassId;
    EXPECT_EQ(documentClass->IsClassID(&KYRCustomDocClassId), S_OK);
    EXPECT_EQ(documentClass->IsClassID(&copy), S_OK);
    EXPECT_EQ(documentClass->IsClassID(&TestDocumentCLSID), S_FALSE);
    EXPECT_EQ(documentClass->IsClassID(nullptr), S_FALSE);
    documentClass->Release();

    auto* unnamed = new TestDocumentClass(L"");
    unnamed->AddRef();
    name = SysAllocString(L"old");
    EXPECT_EQ(unnamed->GetDisplayName(&name), S_OK);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(unnamed->GetDisplayName(nullptr), S_OK);
    EXPECT_EQ(unnamed->Release(), 0u);
}

TEST(DocumentClass, AnswersItsPartsAndAsksTheSiteForTheRest) {
    auto* documentClass = new TestDocumentClass;
    documentClass->AddRef();
    IUnknown* self = static_cast<ICustomDocClass*>(documentClass);
    for (const GUID* iid : {&KYR::IidOf<IKYRClassObject>(), &KYR::IidOf<ICustomDocClass>()}) {
        IUnknown* part = nullptr;
        ASSERT_EQ(documentClass->QueryInterface(*iid, reinterpret_cast<void**>(&part)), S_OK);
        EXPECT_EQ(part, self);
        part->Release();
    }
    IKYRCommandHandler* commands = Query<IKYRCommandHandler>(self);
    ASSERT_NE(commands, nullptr);
    EXPECT_EQ(commands, static_cast<IKYRCommandHandler*>(documentClass));
    // The site answers IDocumentClass; nobody answers an id the class and its site do not know.
    IDocumentClass* siteClass = Query<IDocumentClass>(self);
    ASSERT_NE(siteClass, nullptr);
    EXPECT_EQ(siteClass, documentClass->SiteDocumentClass());
    siteClass->Release();
    IUnknown* unknown = nullptr;
    EXPECT_EQ(documentClass->QueryInterface(KYR::IidOf<IKYRTraceSink>(), reinterpret_cast<void**>(&unknown)),
              E_NOINTERFACE);

    // The site leaves the commands to the class's table.
    EXPECT_EQ(commands->Execute(0x01230002), S_OK);
    EXPECT_EQ(commands->Execute(0x01230003), S_FALSE);
    EXPECT_EQ(documentClass->runs, 1);
    commands->Release();
    documentClass->Release();
}

TEST(DocumentClass, InitializingAgainReplacesTheFrameworkObject) {
    auto* documentClass = new TestDocumentClass;
    documentClass->AddRef();
    EXPECT_EQ(documentClass->FrameworkObject(), nullptr);
    EXPECT_EQ(documentClass->Initialize(0), S_OK);
    IUnknown* first = documentClass->FrameworkObject();
    ASSERT_NE(first, nullptr);
    first->AddRef();
    EXPECT_EQ(documentClass->Initialize(0), S_OK);
    EXPECT_NE(documentClass->FrameworkObject(), first);
    EXPECT_EQ(first->Release(), 0u);
    documentClass->Release();
}

TEST(Document, IsMadeByItsClassWithASiteThatNeverAsksItBack) {
    documentsDestroyed = 0;
    auto* documentClass = new TestDocumentClass;
    documentClass->AddRef();
    TestHostDocument host;
    ICustomDocument* made = nullptr;
    ASSERT_EQ(documentClass->CreateDocument(0, static_cast<IKYRDocumentLink*>(&host), 0, &made, 0), S_OK);
    auto* document = static_cast<TestDocument*>(static_cast<ICustomDocument2*>(made));
    EXPECT_EQ(document->HostDocumentLink(), static_cast<IKYRDocumentLink*>(&host));

    ICustomDocument2* second = Query<ICustomDocument2>(made);
    EXPECT_EQ(second, static_cast<ICustomDocument2*>(document));
    second->Release();
    IKYRDocumentLink* siteLink = Query<IKYRDocumentLink>(made);
    ASSERT_NE(siteLink, nullptr);
    EXPECT_NE(siteLink, static_cast<IKYRDocumentLink*>(&host));
    siteLink->SetModified(0);
    EXPECT_EQ(host.modified, std::vector<SHORT>{0});
    siteLink->Release();
    EXPECT_EQ(Query<IKYRClassObject>(made), nullptr);
    EXPECT_EQ(Query<ICustomDocClass>(made), nullptr);

    IUnknown* framework = nullptr;
    EXPECT_EQ(made->GetFrameworkDocument(&framework), S_OK);
    EXPECT_NE(framework, nullptr);
    framework->Release();

    // The owner class is held while the document lives.
    EXPECT_EQ(documentClass->Release(), 1u);
    EXPECT_EQ(made->Release(), 0u);
    EXPECT_EQ(documentsDestroyed, 1);
}

TEST(Document, TitleNameAndValue) {
    auto* documentClass = new TestDocumentClass;
    documentClass->AddRef();
    TestHostDocument host;
    ICustomDocument* made = nullptr;
    documentClass->CreateDocument(0, static_cast<IKYRDocumentLink*>(&host), 0, &made, 0);
    auto* document = static_cast<TestDocument*>(static_cast<ICustomDocument2*>(made));

    BSTR title = SysAllocString(L"old");
    EXPECT_EQ(made->GetTitle(&title), S_OK);
    EXPECT_EQ(title, nullptr);
    EXPECT_EQ(made->GetTitle(nullptr), S_OK);
    VARIANT_BOOL flag = 0;
    made->GetFlag(&flag);
    EXPECT_EQ(flag, VARIANT_TRUE);

    // A title change reaches the host document's event source through the site.
    document->SetTitle(L"First");
    document->SetTitle(L"Second");
    ASSERT_EQ(host.fired.size(), 2u);
    EXPECT_EQ(host.fired[0].key, KYR::DocumentTitleChangedEvent);
    EXPECT_EQ(host.fired[0].record.first,
              reinterpret_cast<KYREventWord>(static_cast<IKYRDocumentLink*>(&host)));
    EXPECT_EQ(host.fired[0].oldTitle, L"");
    EXPECT_EQ(host.fired[1].oldTitle, L"First");
    made->GetTitle(&title);
    EXPECT_EQ(Text(title), L"Second");
    SysFreeString(title);

    // A name of the library's string type is shared, not copied.
    ZEL::String name(L"Document name");
    made->SetDocumentName(7, name.Interface());
    ZEL::IZELString* back = nullptr;
    made->GetDocumentName(7, &back);
    EXPECT_EQ(back, name.Interface());
    back->Release();
    // A null out takes no reference.
    name.Interface()->AddRef();
    const ULONG references = name.Interface()->Release();
    EXPECT_EQ(made->GetDocumentName(7, nullptr), E_POINTER);
    name.Interface()->AddRef();
    EXPECT_EQ(name.Interface()->Release(), references);

    made->SetDocumentValue(-5);
    LONG value = 0;
    made->GetDocumentValue(&value);
    EXPECT_EQ(value, -5);

    IUnknown* first = reinterpret_cast<IUnknown*>(1);
    IUnknown* second = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(made->GetPersistInterfaces(0, 2, &first, &second), E_NOTIMPL);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(made->Close(), E_NOTIMPL);
    made->Release();
    documentClass->Release();
}

TEST(Document, ADocumentWithoutHostDocumentIsBuiltAllTheSame) {
    auto* documentClass = new TestDocumentClass;
    documentClass->AddRef();
    ICustomDocument* made = nullptr;
    ASSERT_EQ(documentClass->CreateDocument(0, nullptr, 0, &made, 0), S_OK);
    EXPECT_EQ(static_cast<TestDocument*>(static_cast<ICustomDocument2*>(made))->HostDocumentLink(), nullptr);
    static_cast<TestDocument*>(static_cast<ICustomDocument2*>(made))->SetTitle(L"No events");
    made->Release();
    documentClass->Release();
}

// A Vexil data document: records which of its sub-objects are asked for, in order.
class TestDataDocument : public IHostDataDocument {
public:
    std::vector<std::string> calls;
    TestStateSink source, channels, hardware, part;
    LONG references = 1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        *object = iid == IID_IUnknown || iid == KYR::IidOf<IHostDataDocument>() ? this : nullptr;
        if (*object)
            AddRef();
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    template <class I> HRESULT Give(const char* name, TestStateSink& object, I** out) {
        calls.push_back(name);
        *out = reinterpret_cast<I*>(static_cast<IUnknown*>(&object));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPartA(IUnknown** out) override { return Give("A", part, out); }
    HRESULT STDMETHODCALLTYPE GetDataSource(IHostDataSource** out) override {
        return Give("source", source, out);
    }
    HRESULT STDMETHODCALLTYPE GetPartB(IUnknown** out) override { return Give("B", part, out); }
    HRESULT STDMETHODCALLTYPE StartSampling(double) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE StopSampling() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AddComment(ULONG, LONG, HostDataPosition, ZEL::IZELString*, ULONG,
                                         ULONG) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetRecordingHardware(IHostRecordingHardware** out) override {
        return Give("hardware", hardware, out);
    }
    HRESULT STDMETHODCALLTYPE GetPartC(IUnknown** out) override { return Give("C", part, out); }
    HRESULT STDMETHODCALLTYPE GetChannelList(IHostChannelList** out) override {
        return Give("channels", channels, out);
    }
};

class ChildDocument : public VexilChildDocument {
public:
    using VexilChildDocument::VexilChildDocument;
};

TEST(ChildDocument, IsBoundToTheHostDocumentAndItsSubObjects) {
    TestDataDocument host;
    auto* document = new ChildDocument(&host, nullptr, 0);
    document->AddRef();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"source", "B", "channels", "hardware", "C", "A"}));
    EXPECT_EQ(document->HostDocument(), &host);
    EXPECT_EQ(reinterpret_cast<IUnknown*>(document->HostDataSource()), static_cast<IUnknown*>(&host.source));
    EXPECT_EQ(reinterpret_cast<IUnknown*>(document->HostRecordingHardware()),
              static_cast<IUnknown*>(&host.hardware));
    EXPECT_EQ(reinterpret_cast<IUnknown*>(document->HostChannelList()),
              static_cast<IUnknown*>(&host.channels));
    // The document holds one reference of its own (the framework's site holds another).
    LONG held = host.references;
    EXPECT_EQ(document->Close(), S_OK);
    EXPECT_EQ(document->HostDocument(), nullptr);
    EXPECT_EQ(document->HostDataSource(), nullptr) << "nothing of the released document is kept";
    EXPECT_EQ(document->HostRecordingHardware(), nullptr);
    EXPECT_EQ(document->HostChannelList(), nullptr);
    EXPECT_EQ(host.references, held - 1);
    document->Release();
    EXPECT_EQ(host.references, 1);

    // A host document of another kind binds nothing; the document is built all the same.
    TestStateSink other;
    auto* unbound = new ChildDocument(&other, nullptr, 0);
    unbound->AddRef();
    EXPECT_EQ(unbound->HostDocument(), nullptr);
    EXPECT_EQ(unbound->HostDataSource(), nullptr);
    unbound->Release();
}

} // namespace
