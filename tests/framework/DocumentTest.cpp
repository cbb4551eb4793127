// Document classes and extension documents in the stand-in framework: the sites the framework makes for
// them, the interfaces they answer and what they hand to their sites.
#include "framework/VexilChildDocument.h"
#include "framework/DocumentClassBase.h"
#include "framework/EventMap.h"
#include "framework/FileDocument.h"
#include "framework/KYRDocument.h"
#include "framework/interfaces/KyrDebug.h"
#include "framework/interfaces/ZELString.h"
#include "tests/framework/TestObjects.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

// Differs from KYRCustomDocClassId on purpose: the class is expected to report the two ids through
// GetClassID and GetDocumentClsid, and IsClassID must refuse this one.
constexpr GUID TestDocumentCLSID = KYR::MakeGuid("8e3d5b2a-1f47-4c69-b0e8-5a9c6d2f7b99");

// Counts destroyed TestDocument objects for the whole file. Several tests destroy documents, so a
// test that reads it must set it to zero first.
int documentsDestroyed;

// The using lines make inherited members public so that the tests can look at the owner, site and
// host link directly. Apart from the counting destructor it adds no behaviour.
class TestDocument : public KYRDocument {
public:
    using KYRDocument::HostDocumentLink;
    using KYRDocument::KYRDocument;
    using KYRDocument::OwnerClass;
    using KYRDocument::OwnerDocumentClass;
    using KYRDocument::Site;
    // Inherited constructors do not include the copy constructor, so it is declared here.
    // Defaulted, it runs the copy constructor of KYRDocument, whose choice of what to carry over
    // the copy test checks.
    TestDocument(const TestDocument&) = default;
    ~TestDocument() override { ++documentsDestroyed; }
};

// Its own command table serves one command, and each test builds a fresh instance on the heap,
// takes a reference at once and gives it back with Release.
class TestDocumentClass : public KYRDocumentClass<TestDocument> {
public:
    // The tests read these arguments back: 0x01230000 is expected as the message class id and 1 as
    // the class value. An empty name is allowed and is expected to be answered as a null string.
    explicit TestDocumentClass(const wchar_t* name = L"Test Document")
        : KYRDocumentClass(name, TestDocumentCLSID, KYRCustomDocClassId, 0x01230000, 1, 0) {}
    int runs = 0;
    void OnRun() { ++runs; }
    KYR_DECLARE_EVENT_MAP(TestDocumentClass);
};

// With a single entry, 0x01230002 raises runs, while a neighbour such as 0x01230003 has no entry
// and must come back as S_FALSE.
KYR_BEGIN_EVENT_MAP(TestDocumentClass)
KYR_COMMAND(KYR_KEY(0x01230002), OnRun)
KYR_END_EVENT_MAP()

// A host document: its link and its event source.
class TestHostDocument : public IKYRDocumentLink, public TestObservable {
public:
    // One event as the host received it. The record is copied by value and the text it points to
    // is copied into oldTitle, so an entry stays readable after the sender has dropped its string.
    struct Fired {
        ULONG key;
        KYRTwoWordsEvent record;
        std::wstring oldTitle;
    };
    std::vector<Fired> fired;
    // Values passed to SetModified, in call order; a 0 is what the tests take as the document
    // having been marked clean.
    std::vector<SHORT> modified;

    // Both bases carry an IUnknown, so each answer is cast to one particular base first; IUnknown
    // is answered with the link's pointer. No reference is counted, because the object's lifetime
    // does not depend on its count.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        *object = nullptr;
        if (iid == IID_IUnknown || iid == KYR::IidOf<IKYRDocumentLink>())
            *object = static_cast<IKYRDocumentLink*>(this);
        else if (iid == KYR::IidOf<IKYRObservable>())
            *object = static_cast<IKYRObservable*>(this);
        return *object ? S_OK : E_NOINTERFACE;
    }
    // Constant answers suit an object that lives on the stack or in a fixture: no Release can
    // destroy it, but the tests cannot detect a leaked reference on it either.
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
    // Reads the data as a two-word record whose second word points to a wide string. An event of
    // another shape, or a null text, would break here, so tests that fire events by hand must
    // supply a text.
    HRESULT STDMETHODCALLTYPE Fire(ULONG key, const void* data) override {
        auto record = *static_cast<const KYRTwoWordsEvent*>(data);
        fired.push_back({key, record, reinterpret_cast<const wchar_t*>(record.second)});
        return S_OK;
    }
};

// Drops the result code and reports a refusal as null, which relies on the queried object leaving
// the out pointer null when it fails. A non-null result carries a reference that the caller must
// release.
template <class I> I* Query(IUnknown* object) {
    I* result = nullptr;
    object->QueryInterface(KYR::IidOf<I>(), reinterpret_cast<void**>(&result));
    return result;
}

// Maps a null BSTR to a visible marker, so a null string and an empty one give different results
// in a comparison.
std::wstring Text(BSTR text) {
    return text ? text : L"(null)";
}

TEST(DocumentClass, AnswersItsNamesAndIds) {
    auto* documentClass = new TestDocumentClass;
    documentClass->AddRef();
    // The out variable starts with another text so that a getter that reports success without
    // writing would be noticed.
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

    // A copy at another address shows that ids are compared by their contents and not by pointer.
    // A null id must be answered with S_FALSE instead of being read.
    GUID copy = KYRCustomDocClassId;
    EXPECT_EQ(documentClass->IsClassID(&KYRCustomDocClassId), S_OK);
    EXPECT_EQ(documentClass->IsClassID(&copy), S_OK);
    EXPECT_EQ(documentClass->IsClassID(&TestDocumentCLSID), S_FALSE);
    EXPECT_EQ(documentClass->IsClassID(nullptr), S_FALSE);
    documentClass->Release();

    // An empty name must come back as a null BSTR, not as an empty one, and it must replace the
    // old pointer. A null out pointer is accepted with S_OK.
    auto* unnamed = new TestDocumentClass(L"");
    unnamed->AddRef();
    name = SysAllocString(L"old");
    EXPECT_EQ(unnamed->GetDisplayName(&name), S_OK);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(unnamed->GetDisplayName(nullptr), S_OK);
    // The zero shows that none of the calls above left a reference on the class behind.
    EXPECT_EQ(unnamed->Release(), 0u);
}

TEST(DocumentClass, AnswersItsPartsAndAsksTheSiteForTheRest) {
    auto* documentClass = new TestDocumentClass;
    documentClass->AddRef();
    // The class has several COM bases, so one path to IUnknown is picked as its identity. The
    // interfaces in the loop below must answer with exactly this pointer.
    IUnknown* self = static_cast<ICustomDocClass*>(documentClass);
    for (const GUID* iid : {&KYR::IidOf<IKYRClassObject>(), &KYR::IidOf<ICustomDocClass>()}) {
        IUnknown* part = nullptr;
        ASSERT_EQ(documentClass->QueryInterface(*iid, reinterpret_cast<void**>(&part)), S_OK);
        EXPECT_EQ(part, self);
        part->Release();
    }
    IKYRCommandHandler* commands = Query<IKYRCommandHandler>(self);
    ASSERT_NE(commands, nullptr);
    // The command handler is a base of its own, so its address may differ from self; the
    // comparison goes through the matching cast.
    EXPECT_EQ(commands, static_cast<IKYRCommandHandler*>(documentClass));
    // The site answers IDocumentClass; nobody answers an id the class and its site do not know.
    IDocumentClass* siteClass = Query<IDocumentClass>(self);
    ASSERT_NE(siteClass, nullptr);
    EXPECT_EQ(siteClass, documentClass->SiteDocumentClass());
    siteClass->Release();
    IUnknown* unknown = nullptr;
    // The query passes from the class to its site and must end there. If the two asked each other
    // without a stop, this call would not return.
    EXPECT_EQ(documentClass->QueryInterface(KYR::IidOf<IKYRTraceSink>(), reinterpret_cast<void**>(&unknown)),
              E_NOINTERFACE);

    // The site leaves the commands to the class's table.
    EXPECT_EQ(commands->Execute(0x01230002), S_OK);
    // An id without an entry gives S_FALSE and leaves runs at 1, so the count below comes from the
    // first call alone.
    EXPECT_EQ(commands->Execute(0x01230003), S_FALSE);
    EXPECT_EQ(documentClass->runs, 1);
    commands->Release();
    documentClass->Release();
}

TEST(DocumentClass, InitializingAgainReplacesTheFrameworkObject) {
    auto* documentClass = new TestDocumentClass;
    documentClass->AddRef();
    // The framework object does not exist after construction; it is Initialize that makes it.
    EXPECT_EQ(documentClass->FrameworkObject(), nullptr);
    EXPECT_EQ(documentClass->Initialize(0), S_OK);
    IUnknown* first = documentClass->FrameworkObject();
    ASSERT_NE(first, nullptr);
    // The extra reference keeps the first object alive across the second Initialize. Without it
    // the new object could be given the same address, and the comparison of pointers would prove
    // nothing.
    first->AddRef();
    EXPECT_EQ(documentClass->Initialize(0), S_OK);
    EXPECT_NE(documentClass->FrameworkObject(), first);
    // Zero means that the test held the last reference, so the class had already released the
    // replaced object.
    EXPECT_EQ(first->Release(), 0u);
    documentClass->Release();
}

TEST(Document, IsMadeByItsClassWithASiteThatNeverAsksItBack) {
    // Earlier tests may have destroyed documents, so the count starts afresh here.
    documentsDestroyed = 0;
    auto* documentClass = new TestDocumentClass;
    documentClass->AddRef();
    TestHostDocument host;
    ICustomDocument* made = nullptr;
    ASSERT_EQ(documentClass->CreateDocument(0, static_cast<IKYRDocumentLink*>(&host), 0, &made, 0), S_OK);
    // The class hands out an ICustomDocument pointer. Going down through ICustomDocument2 gives
    // the compiler the base path it needs to adjust the pointer to the whole object.
    auto* document = static_cast<TestDocument*>(static_cast<ICustomDocument2*>(made));
    EXPECT_EQ(document->HostDocumentLink(), static_cast<IKYRDocumentLink*>(&host));

    ICustomDocument2* second = Query<ICustomDocument2>(made);
    EXPECT_EQ(second, static_cast<ICustomDocument2*>(document));
    second->Release();
    IKYRDocumentLink* siteLink = Query<IKYRDocumentLink>(made);
    ASSERT_NE(siteLink, nullptr);
    // The link that answers the query is a different object from the host's own, yet SetModified
    // on it must arrive at the host. The expected vector holds one element with the value 0.
    EXPECT_NE(siteLink, static_cast<IKYRDocumentLink*>(&host));
    siteLink->SetModified(0);
    EXPECT_EQ(host.modified, std::vector<SHORT>{0});
    siteLink->Release();
    // These interfaces belong to the document class. A query for them on the document must end
    // with null and not circle between the document and its site.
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
    // Before a title is set the getter must replace the old pointer with null, and it takes a null
    // out pointer without complaint.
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
    // The first word of the record identifies the sender by the host's link pointer, not by the
    // address of the extension document.
    EXPECT_EQ(host.fired[0].record.first,
              reinterpret_cast<KYREventWord>(static_cast<IKYRDocumentLink*>(&host)));
    EXPECT_EQ(host.fired[0].oldTitle, L"");
    EXPECT_EQ(host.fired[1].oldTitle, L"First");
    made->GetTitle(&title);
    EXPECT_EQ(Text(title), L"Second");
    SysFreeString(title);

    // A name of the library's string type is shared, not copied.
    ZEL::String name(L"Document name");
    // The name goes in as an interface pointer and the same pointer must come out, with a
    // reference of its own that back->Release returns.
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

    // The value 1 is not a usable pointer and only marks the variables as unwritten. Even though
    // the call answers E_NOTIMPL, both must be set to null, so a caller that tests them cannot
    // follow a stray address.
    IUnknown* first = reinterpret_cast<IUnknown*>(1);
    IUnknown* second = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(made->GetPersistInterfaces(0, 2, &first, &second), E_NOTIMPL);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(made->Close(), E_NOTIMPL);
    made->Release();
    documentClass->Release();
}

// With no host link there is nowhere to send the title event, so SetTitle must still store the
// title and return without touching a null link.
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

// A host sub-object that answers one further interface (none for IID_NULL).
class SubObject : public IUnknown {
public:
    explicit SubObject(const IID& second = IID_NULL) : second_(second) {}
    // The initial reference belongs to the enclosing TestDataDocument. The count is just a number
    // for the tests to read: these objects are members, so reaching zero must not delete them.
    LONG references = 1;
    // The extra test for IID_NULL matters because second_ may itself be IID_NULL. Without it, an
    // object meant to answer only IUnknown would also answer a query for the null id.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        *object = iid == IID_IUnknown || (iid == second_ && iid != IID_NULL) ? this : nullptr;
        if (*object)
            AddRef();
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }

private:
    IID second_;
};

// A Vexil data document: records which of its sub-objects are asked for, in order.
class TestDataDocument : public IHostDataDocument {
public:
    // Without second interfaces the data source and parts A and B answer IUnknown alone.
    explicit TestDataDocument(bool secondInterfaces = true)
        : source(secondInterfaces ? KYR::IidOf<IHostDataSourceAux>() : IID_NULL),
          partA(secondInterfaces ? KYR::IidOf<IHostPartAAux>() : IID_NULL),
          partB(secondInterfaces ? KYR::IidOf<IHostPartB>() : IID_NULL) {}

    // The names are recorded in call order, so a test can check the sequence of the binding as
    // well as its results.
    std::vector<std::string> calls;
    SubObject source, channels, hardware, partA, partB, partC;
    LONG references = 1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        *object = iid == IID_IUnknown || iid == KYR::IidOf<IHostDataDocument>() ? this : nullptr;
        if (*object)
            AddRef();
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    template <class I> HRESULT Give(const char* name, SubObject& object, I** out) {
        calls.push_back(name);
        object.AddRef();
        *out = reinterpret_cast<I*>(static_cast<IUnknown*>(&object));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPartA(IUnknown** out) override { return Give("A", partA, out); }
    HRESULT STDMETHODCALLTYPE GetDataSource(IHostDataSource** out) override {
        return Give("source", source, out);
    }
    HRESULT STDMETHODCALLTYPE GetPartB(IUnknown** out) override { return Give("B", partB, out); }
    // The methods that answer E_NOTIMPL are needed to make the class concrete; they log nothing,
    // so they would not show up in calls.
    HRESULT STDMETHODCALLTYPE StartSampling(double) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE StopSampling() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AddComment(ULONG, LONG, HostDataPosition, ZEL::IZELString*, ULONG,
                                         ULONG) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetRecordingHardware(IHostRecordingHardware** out) override {
        return Give("hardware", hardware, out);
    }
    HRESULT STDMETHODCALLTYPE GetPartC(IUnknown** out) override { return Give("C", partC, out); }
    HRESULT STDMETHODCALLTYPE GetChannelList(IHostChannelList** out) override {
        return Give("channels", channels, out);
    }
};

// Opens the inherited accessors and constructors to the tests without changing how the document
// binds itself to its host.
class ChildDocument : public VexilChildDocument {
public:
    using VexilChildDocument::HostDataSourceAux;
    using VexilChildDocument::HostPartA;
    using VexilChildDocument::HostPartAAux;
    using VexilChildDocument::HostPartB;
    using VexilChildDocument::HostPartC;
    using VexilChildDocument::VexilChildDocument;
};

TEST(ChildDocument, IsBoundToTheHostDocumentAndItsSubObjects) {
    TestDataDocument host;
    auto* document = new ChildDocument(&host, nullptr, 0);
    document->AddRef();
    // The constructor itself asks for the sub-objects, once each and in this order. Changing the
    // order in VexilChildDocument would fail here even if the pointers stayed right.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"source", "B", "channels", "hardware", "C", "A"}));
    EXPECT_EQ(document->HostDocument(), &host);
    // The cast undoes the one made in Give, so the original IUnknown pointer of the sub-object is
    // what gets compared.
    EXPECT_EQ(reinterpret_cast<IUnknown*>(document->HostDataSource()), static_cast<IUnknown*>(&host.source));
    EXPECT_EQ(reinterpret_cast<IUnknown*>(document->HostRecordingHardware()),
              static_cast<IUnknown*>(&host.hardware));
    EXPECT_EQ(reinterpret_cast<IUnknown*>(document->HostChannelList()),
              static_cast<IUnknown*>(&host.channels));
    // The second interfaces of the data source and of part A, and part B's interface; part C as it is.
    EXPECT_EQ(document->HostDataSourceAux(), static_cast<IUnknown*>(&host.source));
    EXPECT_EQ(document->HostPartA(), static_cast<IUnknown*>(&host.partA));
    EXPECT_EQ(document->HostPartAAux(), static_cast<IUnknown*>(&host.partA));
    EXPECT_EQ(document->HostPartB(), static_cast<IUnknown*>(&host.partB));
    EXPECT_EQ(document->HostPartC(), static_cast<IUnknown*>(&host.partC));
    // Each count began at 1 and rose to 2 in Give, so a 1 here means that the reference was
    // returned. The pointers the document keeps are therefore borrowed and stay valid only as long
    // as the host document lives.
    for (const SubObject* part : {&host.source, &host.partA, &host.partB, &host.partC, &host.hardware})
        EXPECT_EQ(part->references, 1) << "no reference is kept on a sub-object";
    // The document holds one reference of its own (the framework's site holds another).
    LONG held = host.references;
    // This document implements Close and must clear its borrowed pointers with it, because they
    // could dangle once its reference to the host is gone.
    EXPECT_EQ(document->Close(), S_OK);
    EXPECT_EQ(document->HostDocument(), nullptr);
    EXPECT_EQ(document->HostDataSource(), nullptr) << "nothing of the released document is kept";
    EXPECT_EQ(document->HostRecordingHardware(), nullptr);
    EXPECT_EQ(document->HostChannelList(), nullptr);
    EXPECT_EQ(host.references, held - 1);
    document->Release();
    // Only the initial reference of the local variable is left, so the document and its site have
    // returned theirs.
    EXPECT_EQ(host.references, 1);

    // A host document of another kind binds nothing; the document is built all the same.
    TestStateSink other;
    // TestStateSink does not act as a host data document, so there is nothing to ask for
    // sub-objects, and the accessors must answer null instead of failing.
    auto* unbound = new ChildDocument(&other, nullptr, 0);
    unbound->AddRef();
    EXPECT_EQ(unbound->HostDocument(), nullptr);
    EXPECT_EQ(unbound->HostDataSource(), nullptr);
    EXPECT_EQ(unbound->HostPartAAux(), nullptr);
    unbound->Release();

    // Sub-objects without their second interfaces leave those null.
    TestDataDocument plain(false);
    auto* bare = new ChildDocument(&plain, nullptr, 0);
    bare->AddRef();
    EXPECT_EQ(reinterpret_cast<IUnknown*>(bare->HostDataSource()), static_cast<IUnknown*>(&plain.source));
    // The first interface is still kept while the further one is null: a failed query for the
    // second interface must not discard the data source itself.
    EXPECT_EQ(bare->HostDataSourceAux(), nullptr);
    EXPECT_EQ(bare->HostPartA(), static_cast<IUnknown*>(&plain.partA));
    EXPECT_EQ(bare->HostPartAAux(), nullptr);
    EXPECT_EQ(bare->HostPartB(), nullptr);
    // Part B yields no pointer at all here, but Give had still raised its count. The 1 shows that
    // the reference is returned on the failing path too.
    EXPECT_EQ(plain.partB.references, 1);
    bare->Release();
}

// The references the test holds on a document class, as its Release reports them.
ULONG References(TestDocumentClass* documentClass) {
    documentClass->AddRef();
    return documentClass->Release();
}

TEST(Document, WithoutAHostDocumentItAsksTheOwnerForItsClassesAndMakesNoSite) {
    auto* documentClass = new TestDocumentClass;
    documentClass->AddRef();
    const ULONG before = References(documentClass);
    // This constructor takes an owner in place of a host link. The flag value is arbitrary to the
    // test and must come back unchanged from CreationFlags.
    auto* document = new TestDocument(static_cast<ICustomDocClass*>(documentClass), 0x40000007);
    document->AddRef();
    EXPECT_EQ(document->OwnerClass(), static_cast<ICustomDocClass*>(documentClass));
    ASSERT_NE(document->OwnerDocumentClass(), nullptr);
    // The difference is one although two class pointers are available, so the second must not add
    // another reference to the class.
    EXPECT_EQ(References(documentClass), before + 1)
        << "the class is held (its IDocumentClass is its site's)";
    EXPECT_EQ(document->CreationFlags(), 0x40000007u);
    EXPECT_EQ(document->Site(), nullptr);
    EXPECT_EQ(document->HostDocumentLink(), nullptr);
    // Starts as a non-null marker to prove that the getter writes null when there is no site,
    // while still answering S_OK.
    IUnknown* framework = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(document->GetFrameworkDocument(&framework), S_OK);
    EXPECT_EQ(framework, nullptr);
    EXPECT_EQ(Query<IKYRDocumentLink>(static_cast<ICustomDocument2*>(document)), nullptr);
    document->Release();
    EXPECT_EQ(References(documentClass), before);

    // An owner that is no document class leaves both null.
    TestStateSink stranger;
    auto* orphan = new TestDocument(&stranger, 0);
    orphan->AddRef();
    EXPECT_EQ(orphan->OwnerClass(), nullptr);
    EXPECT_EQ(orphan->OwnerDocumentClass(), nullptr);
    orphan->Release();
    // The cast gives the null pointer the type IUnknown*, which selects the constructor that takes
    // an owner. A null owner must be tolerated like one of the wrong kind.
    auto* none = new TestDocument(static_cast<IUnknown*>(nullptr), 0);
    none->AddRef();
    EXPECT_EQ(none->OwnerClass(), nullptr);
    none->Release();
    documentClass->Release();
}

TEST(Document, ACopyTakesFlagsValueAndOwnerButNoTextsSiteOrLink) {
    auto* documentClass = new TestDocumentClass;
    documentClass->AddRef();
    TestHostDocument host;
    ICustomDocument* made = nullptr;
    ASSERT_EQ(documentClass->CreateDocument(0, static_cast<IKYRDocumentLink*>(&host), 0x11, &made, 0), S_OK);
    auto* original = static_cast<TestDocument*>(static_cast<ICustomDocument2*>(made));
    original->SetDocumentValue(42);
    original->SetTitle(L"Original");
    ZEL::String name(L"name");
    original->SetDocumentName(0, name.Interface());
    // Measured after the original was made, so its hold on the class is already included and the
    // copy must add exactly one more.
    const ULONG before = References(documentClass);

    auto* copy = new TestDocument(*original);
    copy->AddRef();
    EXPECT_EQ(References(documentClass), before + 1);
    EXPECT_EQ(copy->CreationFlags(), original->CreationFlags());
    LONG value = 0;
    copy->GetDocumentValue(&value);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(copy->OwnerClass(), original->OwnerClass());
    EXPECT_EQ(copy->OwnerDocumentClass(), original->OwnerDocumentClass());
    BSTR title = nullptr;
    copy->GetTitle(&title);
    EXPECT_EQ(title, nullptr);
    ZEL::IZELString* copiedName = nullptr;
    copy->GetDocumentName(0, &copiedName);
    // The copy answers an empty string object here, not a null pointer, which is why the Release
    // below needs no check.
    EXPECT_EQ(ZEL::String(copiedName).Length(), 0);
    copiedName->Release();
    EXPECT_EQ(copy->Site(), nullptr);
    EXPECT_EQ(copy->HostDocumentLink(), nullptr);
    copy->SetTitle(L"Copy");
    // The host already has one event from the title set on the original. The copy has no link, so
    // its own title must leave the count at 1.
    EXPECT_EQ(host.fired.size(), 1u) << "only the original's title reached the host";
    copy->Release();
    EXPECT_EQ(References(documentClass), before);
    made->Release();
    documentClass->Release();
}

// A document kept in a compound file: one stream "text" holds its text.
class TestFileDocument : public KYRFileDocument {
public:
    using KYRFileDocument::GetLinkedObject;
    using KYRFileDocument::KYRFileDocument;
    std::wstring text = L"saved text";
    // The value both storage methods return after doing their work; false means that the base
    // class sees a failure although the stream was processed.
    bool answer = true;
    bool throws = false;
    int loads = 0;

protected:
    // Throws before touching the storage when asked to. STGM_CREATE replaces a stream of the same
    // name, so a document can be saved repeatedly into one file.
    bool SaveToStorage(IStorage* storage) override {
        if (throws)
            throw std::runtime_error("save");
        IStream* stream = nullptr;
        if (FAILED(storage->CreateStream(L"text", STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                         &stream)))
            return false;
        // The size is in bytes and leaves out the terminator: the ten characters of the default
        // text take 20 bytes with the two-byte wchar_t of Windows.
        stream->Write(text.c_str(), static_cast<ULONG>(text.size() * sizeof(wchar_t)), nullptr);
        stream->Release();
        return answer;
    }
    // The attempt is counted before anything can fail, so loads also includes calls that throw or
    // return false.
    bool LoadFromStorage(IStorage* storage) override {
        ++loads;
        if (throws)
            throw std::runtime_error("load");
        IStream* stream = nullptr;
        if (FAILED(storage->OpenStream(L"text", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream)))
            return false;
        wchar_t buffer[64] = {};
        ULONG read = 0;
        // One character is kept back from the 64, so at most 63 are read and the zeroed buffer
        // stays terminated. A longer text would be cut.
        stream->Read(buffer, sizeof buffer - sizeof(wchar_t), &read);
        stream->Release();
        // The length comes from the bytes really read, since the stream holds no terminator: 20
        // bytes give ten characters.
        text.assign(buffer, read / sizeof(wchar_t));
        return answer;
    }
};

struct FileDocumentFixture : testing::Test {
    TempFolder folder;
    TestHostDocument host;
    TestDocumentClass* documentClass = new TestDocumentClass;
    TestFileDocument* document = nullptr;

    // The class needs its reference before the document is built with it as owner, so that the
    // fixture's hold does not depend on what the document does.
    FileDocumentFixture() {
        documentClass->AddRef();
        document = new TestFileDocument(static_cast<IKYRDocumentLink*>(&host), documentClass, 0);
        document->AddRef();
    }
    // The body runs before the members are destroyed, so the document is released while host, to
    // which it is linked, still exists. The class goes after the document that it owns.
    ~FileDocumentFixture() override {
        document->Release();
        documentClass->Release();
    }
    IKYRFileDocument* File() { return static_cast<IKYRFileDocument*>(document); }
    // GetTitle hands over a string that the caller must free, so the text is copied before
    // SysFreeString; a null title is reported as the marker from Text.
    std::wstring Title() {
        BSTR title = nullptr;
        document->GetTitle(&title);
        std::wstring text = Text(title);
        SysFreeString(title);
        return text;
    }
};

TEST_F(FileDocumentFixture, OpensCreatesAndSavesItsCompoundFile) {
    IKYRFileDocument* file = Query<IKYRFileDocument>(static_cast<ICustomDocument2*>(document));
    ASSERT_EQ(file, File());
    file->Release();

    const std::wstring path = folder / L"doc.zeldoc";
    // With flags 0 a missing file is an error, and the failed attempt must leave the path empty.
    EXPECT_EQ(File()->OpenFile(path.c_str(), 0, 0), STG_E_FILENOTFOUND);
    EXPECT_EQ(document->Path().Length(), 0);
    EXPECT_EQ(File()->OpenFile(path.c_str(), 0, 1), S_OK) << "bit 0 creates the missing file";
    EXPECT_EQ(document->loads, 0) << "a new file is not loaded";
    EXPECT_STREQ(document->Path().c_str(), path.c_str());
    EXPECT_EQ(Title(), path);
    // The title and then the path change reach the host, each with the old text.
    ASSERT_EQ(host.fired.size(), 2u);
    // The order is part of what is checked: a listener hears of the new title first and of the new
    // path second.
    EXPECT_EQ(host.fired[0].key, KYR::DocumentTitleChangedEvent);
    EXPECT_EQ(host.fired[1].key, KYR::DocumentPathChangedEvent);
    EXPECT_EQ(host.fired[1].oldTitle, L"");

    EXPECT_EQ(File()->SaveFile(), S_OK);
    EXPECT_EQ(host.modified, std::vector<SHORT>{0}) << "a saved document is marked clean";

    // Emptying the text first ensures that the value found after opening can only have come from
    // the file.
    document->text.clear();
    EXPECT_EQ(File()->OpenFile(path.c_str(), 0, 0), S_OK);
    EXPECT_EQ(document->text, L"saved text");
    EXPECT_EQ(host.fired.back().oldTitle, path);
}

TEST_F(FileDocumentFixture, FailuresAreAnsweredAndLeaveThePathAlone) {
    const std::wstring path = folder / L"doc.zeldoc";
    ASSERT_EQ(File()->OpenFile(path.c_str(), 0, 1), S_OK);
    ASSERT_EQ(File()->SaveFile(), S_OK);
    const std::wstring text = folder / L"plain.txt";
    // The unnamed stream is destroyed at the end of the statement, which closes the file. A named
    // one would stay open and could turn the expected result into a sharing error.
    std::ofstream(std::filesystem::path(text)) << "not a compound file";
    const struct {
        const wchar_t* name;
        std::wstring path;
        ULONG flags;
        HRESULT result;
    } cases[] = {
        {L"a folder that is missing", folder / L"none\\doc.zeldoc", 1, STG_E_PATHNOTFOUND},
        {L"a file of another kind", text, 1, STG_E_FILEALREADYEXISTS},
    };
    // The valid document opened above stays in place, so each failure can be checked for leaving
    // the earlier path untouched. The second row shows that the create flag does not overwrite a
    // file of another format.
    for (const auto& c : cases) {
        EXPECT_EQ(File()->OpenFile(c.path.c_str(), 0, c.flags), c.result) << c.name;
        EXPECT_STREQ(document->Path().c_str(), path.c_str()) << c.name;
    }
    EXPECT_EQ(File()->OpenFile(nullptr, 0, 1), E_POINTER);

    // A storage the document cannot read or write, or throws on, answers E_FAIL and is not marked clean.
    host.modified.clear();
    document->answer = false;
    EXPECT_EQ(File()->OpenFile(path.c_str(), 0, 0), E_FAIL);
    EXPECT_EQ(File()->SaveFile(), E_FAIL);
    document->answer = true;
    document->throws = true;
    // An exception thrown in the storage method has to be turned into E_FAIL inside OpenFile and
    // SaveFile; it must not cross the COM interface.
    EXPECT_EQ(File()->OpenFile(path.c_str(), 0, 0), E_FAIL);
    EXPECT_EQ(File()->SaveFile(), E_FAIL);
    document->throws = false;
    EXPECT_TRUE(host.modified.empty());

    // A file another program holds open cannot be saved into.
    IStorage* held = nullptr;
    // Denying write access while the storage is held is what makes the save fail. The same save
    // succeeds after the release, so sharing was the sole obstacle.
    ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &held),
              S_OK);
    EXPECT_EQ(File()->SaveFile(), STG_E_SHAREVIOLATION);
    held->Release();
    EXPECT_EQ(File()->SaveFile(), S_OK);
}

TEST_F(FileDocumentFixture, NumberedTitlesTextsAndTheLinkedObject) {
    // The number 3 becomes Untitled 3, a title that is built without any file having been opened.
    EXPECT_EQ(File()->SetNumberedTitle(3), S_OK);
    EXPECT_EQ(Title(), L"Untitled 3") << "the host's name for new documents, a blank and the number";
    BSTR text = SysAllocString(L"old");
    EXPECT_EQ(File()->GetText(&text), E_NOTIMPL);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(File()->GetText(nullptr), E_NOTIMPL);

    // The site's document link answers the host document.
    EXPECT_EQ(document->GetLinkedObject(), static_cast<IUnknown*>(static_cast<IKYRDocumentLink*>(&host)));
    document->MarkClean();
    EXPECT_EQ(host.modified, std::vector<SHORT>{0});
    // The second word has to be a real wide string, because TestHostDocument::Fire copies it as
    // text for whatever key arrives.
    KYRTwoWordsEvent record{7, reinterpret_cast<KYREventWord>(L"data")};
    document->FireSiteEvent(0x80050002, &record);
    EXPECT_EQ(host.fired.back().key, 0x80050002u);
    EXPECT_EQ(host.fired.back().record.first, 7u);
}

} // namespace
