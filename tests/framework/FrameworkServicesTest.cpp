// What documents, document classes and the command wrappers hand to the framework's services: sites,
// framework objects and commands, through services of the test's own.
#include "framework/DocumentClassBase.h"
#include "framework/EventMap.h"
#include "framework/KYRDocument.h"
#include "framework/HostCommands.h"
#include "framework/interfaces/ZELString.h"
#include "tests/framework/CountingFramework.h"
#include "tests/framework/TestObjects.h"
#include "tests/framework/TestObserver.h"

#include <gtest/gtest.h>

namespace {

// Puts recording services behind four framework service keys, then drives documents, document
// classes and the command wrappers and checks which arguments arrive. The services hand out fixed
// objects and keep each creation call in a vector. The tests share one Services object, so a test
// clears the records and sets the answers it depends on before it acts, and puts back a switch
// that later tests rely on.
constexpr GUID DocumentCLSID = KYR::MakeGuid("2b9e6f14-7c3a-4d85-a1f0-9e4b7d3c6a99");

// A COM object that answers one interface and never dies.
template <class I> struct Fixed : I {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        *object = iid == IID_IUnknown || iid == KYR::IidOf<I>() ? static_cast<I*>(this) : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

// The site of a document: a message handler and an observer that record what they get.
struct DocumentSite : IMessageHandler, TestObserver {
    // HandleMessage returns this value, so a test can tell the site's result from the document's
    // own.
    HRESULT answer = 0;
    int messages = 0;
    // Both bases bring their own IUnknown, so one has to be picked as the identity. It is the
    // IObserver side, the same pointer that DocumentSites::CreateSite hands out.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        *object = nullptr;
        if (iid == KYR::IidOf<IMessageHandler>())
            *object = static_cast<IMessageHandler*>(this);
        else if (iid == KYR::IidOf<IObserver>() || iid == IID_IUnknown)
            *object = static_cast<IObserver*>(this);
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE HandleMessage(IKYRMessage*) override {
        ++messages;
        return answer;
    }
    HRESULT STDMETHODCALLTYPE AddHandler(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveHandler(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetParent(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSender(IMessageHandler** sender) override {
        *sender = nullptr;
        return E_NOTIMPL;
    }
};

struct DocumentSites : Fixed<IKYRDocumentSiteService> {
    DocumentSite site;
    // When false, CreateSite still returns S_OK but gives a null site, which is how a test gets a
    // document that must work alone. The switch is shared, so it has to be set back to true
    // afterwards.
    bool makesSites = true;
    // The pointers are kept without a reference. They serve for comparing addresses while the
    // objects of the current test are alive.
    struct Call {
        ICustomDocClass* owner;
        IUnknown* host;
        ICustomDocument2* document;
        VARIANT_BOOL flag;
    };
    std::vector<Call> calls;
    HRESULT STDMETHODCALLTYPE CreateSite(ICustomDocClass* owner, IUnknown* host, ICustomDocument2* document,
                                         VARIANT_BOOL flag, IUnknown** made) override {
        calls.push_back({owner, host, document, flag});
        *made = makesSites ? static_cast<IObserver*>(&site) : nullptr;
        return S_OK;
    }
};

// The site of a class: its command handler answers with a given result.
struct ClassSite : IKYRCommandHandler {
    // S_FALSE stands for a command the site does not take, so by default the class's own command
    // map gets its turn.
    HRESULT answer = S_FALSE;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        *object = iid == KYR::IidOf<IKYRCommandHandler>() ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Execute(ULONG) override { return answer; }
    HRESULT STDMETHODCALLTYPE QueryState(ULONG, IKYRCommandState*) override { return answer; }
    HRESULT STDMETHODCALLTYPE ExecuteEx(ULONG, LONG, LONG_PTR, LONG_PTR) override { return answer; }
};

struct ClassSites : Fixed<IKYRDocClassSiteService> {
    ClassSite site;
    // The out parameter comes first here, unlike in the document site service, where it comes
    // last.
    HRESULT STDMETHODCALLTYPE CreateSite(IUnknown** made, ICustomDocClass*, LONG) override {
        *made = &site;
        return S_OK;
    }
};

struct Documents : Fixed<IKYRDocumentService> {
    struct Call {
        GUID classId;
        IUnknown* owner;
        LONG_PTR argument;
    };
    std::vector<Call> calls;
    // Two objects handed out in turn let a test see which of two Create calls an object came from.
    TestStateSink objects[2];
    HRESULT STDMETHODCALLTYPE Create(const GUID* classId, IUnknown* owner, LONG_PTR argument,
                                     IUnknown** object) override {
        *object = &objects[calls.size() % 2];
        // Recorded after the object is picked: with an empty list the first call gets objects[0]
        // and the second objects[1]. Recording first would swap them.
        calls.push_back({*classId, owner, argument});
        return S_OK;
    }
};

// A null string becomes "(null)" and an empty one stays empty, so a check against L"" also proves
// that a real string object was passed.
std::wstring Text(ZEL::IZELString* text) {
    return text ? std::wstring(ZEL::String(text).c_str()) : L"(null)";
}

struct Commands : Fixed<IKYRCommandService>, TestObservable {
    struct Call {
        ULONG id;
        std::wstring menuPath, title, text3;
        ULONG halves, value6;
        std::wstring text4, text5, text6;
        ULONG flags;
        IUnknown* handler;
        ULONG value12, value13;
    };
    struct CallEx {
        ULONG id, value2, value3;
        std::wstring text4;
        ULONG value5;
        std::wstring text6, text7;
        ULONG flags, value9, value10;
    };
    std::vector<Call> calls;
    std::vector<CallEx> callsEx;
    std::vector<std::pair<ULONG, int>> fired;
    // Handed out as an IKYRCommand although it is an IKYRCommandState. The cast holds up for the
    // IUnknown calls, which both interfaces have in front, so a holder may do no more with it than
    // count references and release it.
    TestStateSink command;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        // IKYRObservable comes from the second base, which Fixed does not know. The cast makes the
        // pointer refer to that base's part of the object, where its method table lies.
        if (iid == KYR::IidOf<IKYRObservable>()) {
            *object = static_cast<IKYRObservable*>(this);
            return S_OK;
        }
        return Fixed<IKYRCommandService>::QueryInterface(iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateCommand(ULONG id, ZEL::IZELString* menuPath, ZEL::IZELString* title,
                                            ZEL::IZELString* text3, ULONG halves, ULONG value6,
                                            ZEL::IZELString* text4, ZEL::IZELString* text5,
                                            ZEL::IZELString* text6, ULONG flags, IUnknown* handler,
                                            ULONG value12, ULONG value13, IKYRCommand** made) override {
        // The texts are copied during the call, so the record stays valid after the caller has
        // freed its strings.
        calls.push_back({id, Text(menuPath), Text(title), Text(text3), halves, value6, Text(text4),
                         Text(text5), Text(text6), flags, handler, value12, value13});
        *made = reinterpret_cast<IKYRCommand*>(static_cast<IKYRCommandState*>(&command));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CreateCommandEx(ULONG id, ULONG value2, ULONG value3, ZEL::IZELString* text4,
                                              ULONG value5, ZEL::IZELString* text6, ZEL::IZELString* text7,
                                              ULONG flags, ULONG value9, ULONG value10,
                                              IKYRCommand** made) override {
        // Succeeds with a null command, so a test can see that the wrapper overwrites what its
        // holder had before.
        callsEx.push_back(
            {id, value2, value3, Text(text4), value5, Text(text6), Text(text7), flags, value9, value10});
        *made = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCommand(ULONG, IKYRCommand** made) override {
        *made = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Fire(ULONG key, const void* data) override {
        // Keeps the first byte of the event data, so data must point to at least one byte.
        fired.push_back({key, *static_cast<const BYTE*>(data)});
        return S_OK;
    }
};

struct Services {
    DocumentSites documentSites;
    ClassSites classSites;
    Documents documents;
    Commands commands;
    Services() {
        // Commands has two COM bases, so its entry names the interface to register; a plain
        // conversion to IUnknown would be ambiguous.
        framework.services = {{KYR::DocumentBaseKey, &documentSites},
                              {KYR::DocumentClassSiteKey, &classSites},
                              {KYR::DocumentServiceKey, &documents},
                              {KYR::CommandServiceKey, static_cast<IKYRCommandService*>(&commands)}};
    }
    // Declared last, so it is constructed after the services whose addresses the constructor body
    // puts into it.
    CountingFramework framework;
};

// Created on first use and never deleted, so the service pointers stay valid for objects that are
// released late, even while the process shuts down.
Services& TheServices() {
    static Services* services = new Services;
    return *services;
}

class Document : public KYRDocument {
public:
    using KYRDocument::KYRDocument;
    int pings = 0;
    // Returns 0, yet the test expects 1 from HandleMessage for this message: the caller learns
    // that the message was taken, not what the handler returned.
    LONG OnPing(IKYRMessage*) {
        ++pings;
        return 0;
    }
    void OnEvent() {}
    KYR_DECLARE_EVENT_MAP(Document);
};

// The observer entry gives the document one key to register when it subscribes, and the message
// entry one message to take itself. Keys outside this map show what is passed to the site.
KYR_BEGIN_EVENT_MAP(Document)
KYR_OBSERVER(KYR_KEY(0x80000001), KYRAdaptNone, OnEvent)
KYR_MESSAGE(KYR_KEY(0x00770001), 0xFFFF, OnPing)
KYR_END_EVENT_MAP()

class DocumentClass : public KYRDocumentClass<Document> {
public:
    DocumentClass() : KYRDocumentClass(L"Documents", DocumentCLSID, KYRCustomDocClassId, 0x00770000, 3, 0) {}
    int runs = 0;
    void OnRun() { ++runs; }
    KYR_DECLARE_EVENT_MAP(DocumentClass);
};

KYR_BEGIN_EVENT_MAP(DocumentClass)
KYR_COMMAND(KYR_KEY(0x00770002), OnRun)
KYR_END_EVENT_MAP()

struct Made {
    DocumentClass* documentClass = new DocumentClass;
    ICustomDocument* document = nullptr;
    explicit Made(ULONG flags, IUnknown* host = nullptr) {
        // This reference is held until the destructor has released the document, so the class
        // outlives the document it made.
        documentClass->AddRef();
        documentClass->CreateDocument(0, host, flags, &document, 0);
    }
    ~Made() {
        document->Release();
        documentClass->Release();
    }
    // The cast is valid because DocumentClass creates this Document type. The reference is good as
    // long as the Made object lives.
    Document& Doc() { return *static_cast<Document*>(static_cast<ICustomDocument2*>(document)); }
};

TEST(FrameworkServices, TheDocumentSiteGetsBit30OfTheCreationFlags) {
    Services& services = TheServices();
    TestStateSink host;
    // Bit 30 alone, every bit but 30, no bit and all bits: a flag taken from any other bit would
    // fail on one of the first two values.
    for (ULONG flags : {0x40000000u, 0xBFFFFFFFu, 0u, 0xFFFFFFFFu}) {
        // Cleared before the document is made, so the expected size of 1 counts this pass alone.
        services.documentSites.calls.clear();
        Made made(flags, &host);
        ASSERT_EQ(services.documentSites.calls.size(), 1u);
        const auto& call = services.documentSites.calls[0];
        EXPECT_EQ(call.flag, (flags & 0x40000000) ? VARIANT_TRUE : VARIANT_FALSE) << std::hex << flags;
        EXPECT_EQ(call.owner, static_cast<ICustomDocClass*>(made.documentClass));
        EXPECT_EQ(call.host, static_cast<IUnknown*>(&host));
        EXPECT_EQ(call.document, static_cast<ICustomDocument2*>(&made.Doc()));
        // The document keeps the whole value, not just the bit that the site service is told
        // about.
        EXPECT_EQ(made.Doc().CreationFlags(), flags);
    }
}

TEST(FrameworkServices, TheSitesObserverHearsEveryEventFirst) {
    Services& services = TheServices();
    services.documentSites.site.events.clear();
    Made made(0);
    IObserver* observer = &made.Doc();
    TestObservable source;
    EXPECT_EQ(observer->Subscribe(&source), S_OK);
    // The list of subscriptions is not cleared at the start of the test, so the newest entry is
    // the one to check.
    EXPECT_EQ(services.documentSites.site.subscriptions.back(), &source);
    ASSERT_EQ(source.registrations.size(), 1u);
    EXPECT_EQ(source.registrations[0].key, 0x80000001u);

    // The document's map has no entry for 0x80000777, so its arrival shows that the site's
    // observer is told whether or not the document knows the key.
    EXPECT_EQ(observer->Notify(nullptr, 0x80000777, 0, nullptr), S_OK);
    EXPECT_EQ(services.documentSites.site.Keys(), std::vector<ULONG>{0x80000777});
}

TEST(FrameworkServices, MessagesTheDocumentDoesNotTakeGoToTheSite) {
    Services& services = TheServices();
    Made made(0);
    DocumentSite& site = services.documentSites.site;
    site.messages = 0;
    site.answer = 1;
    IMessageHandler* handler = &made.Doc();
    // 0x00770001 is in the document's event map, while 0x00770002 is a command of its class and
    // means nothing to the document as a message.
    TestMessage own(0x00770001), other(0x00770002);
    EXPECT_EQ(handler->HandleMessage(&own), 1);
    // The site would have answered 1 as well, so it is this count that shows the document took the
    // message itself.
    EXPECT_EQ(site.messages, 0);
    EXPECT_EQ(handler->HandleMessage(&other), 1);
    site.answer = 0;
    // The same message now gives 0, so the result for an untaken message is whatever the site
    // answers.
    EXPECT_EQ(handler->HandleMessage(&other), 0);
    EXPECT_EQ(site.messages, 2);
    EXPECT_EQ(made.Doc().pings, 1);

    // Without a site nothing else takes it.
    services.documentSites.makesSites = false;
    Made alone(0);
    EXPECT_EQ(static_cast<IMessageHandler*>(&alone.Doc())->HandleMessage(&other), 0);
    services.documentSites.makesSites = true;
}

TEST(FrameworkServices, TheClassSitesCommandHandlerComesFirst) {
    Services& services = TheServices();
    DocumentClass* documentClass = new DocumentClass;
    documentClass->AddRef();
    IKYRCommandHandler* commands = documentClass;
    // S_OK from the site ends the command there and runs stays 0. After S_FALSE and also after
    // E_FAIL the class's own map runs it, and Execute returns S_OK, so the site's failure does not
    // reach the caller.
    for (HRESULT answer : {S_OK, S_FALSE, E_FAIL}) {
        services.classSites.site.answer = answer;
        documentClass->runs = 0;
        EXPECT_EQ(commands->Execute(0x00770002), S_OK);
        EXPECT_EQ(documentClass->runs, answer == S_OK ? 0 : 1);
    }
    services.classSites.site.answer = S_FALSE;
    // Neither the site nor the class's map takes 0x00770003, and the caller gets S_FALSE.
    EXPECT_EQ(commands->Execute(0x00770003), S_FALSE);
    documentClass->Release();
}

TEST(FrameworkServices, InitializeMakesTheFrameworkObjectOfTheDocumentClass) {
    Services& services = TheServices();
    // Needed for the pointer check as well as for the count: the service picks its object by the
    // number of recorded calls, so the list must start empty.
    services.documents.calls.clear();
    DocumentClass* documentClass = new DocumentClass;
    documentClass->AddRef();
    documentClass->Initialize(42);
    // A second call is not ignored. It asks the service again, and the class then holds the newer
    // object, objects[1].
    documentClass->Initialize(43);
    ASSERT_EQ(services.documents.calls.size(), 2u);
    EXPECT_EQ(services.documents.calls[0].classId, DocumentCLSID);
    EXPECT_EQ(services.documents.calls[0].owner, static_cast<IKYRCommandHandler*>(documentClass));
    EXPECT_EQ(services.documents.calls[1].argument, 43);
    EXPECT_EQ(documentClass->FrameworkObject(), static_cast<IUnknown*>(&services.documents.objects[1]));
    documentClass->Release();
}

TEST(FrameworkServices, CommandsAreCreatedWithTheirFourteenParameters) {
    Commands& service = TheServices().commands;
    service.calls.clear();
    TestStateSink handler;
    IKYRCommand* holder = nullptr;
    KYRCreateCommand(holder, 0x00770005, L"Setup|0^OUTPUTEXTS_0", L"Horolan...", &handler, 0x12, L"t3", L"t4",
                     L"t5", L"t6", 0x1234, 0x5678);
    EXPECT_NE(holder, nullptr);
    // The shorter overloads leave out the id, the handler or both. The single holder is reused,
    // since the checks look at the recorded calls and not at the commands.
    KYRCreateCommand(holder, L"-");
    KYRCreateCommand(holder, L" -", 9);
    KYRCreateCommand(holder, 0x00770006, L"Menu|", L"Title", L"t3", 1, 2, &handler, 7);
    KYRCreateCommand(holder, L"t4", L"Untitled", 3, 4, 0x20);
    KYRCreateCommand(holder, L"t4", L"Untitled", 3, 4, 0x01);
    // Stops the test here if a call is lacking, since the checks below index the list up to 5.
    ASSERT_EQ(service.calls.size(), 6u);

    const auto& full = service.calls[0];
    EXPECT_EQ(full.id, 0x00770005u);
    EXPECT_EQ(full.menuPath, L"Setup|0^OUTPUTEXTS_0");
    EXPECT_EQ(full.title, L"Horolan...");
    EXPECT_EQ(full.text3, L"t3");
    // The two 16-bit values share one parameter, the first in the low half: 0x1234 and 0x5678 give
    // 0x56781234.
    EXPECT_EQ(full.halves, 0x56781234u);
    EXPECT_EQ(full.value6, 0u);
    EXPECT_EQ(full.text4 + full.text5 + full.text6, L"t4t5t6");
    EXPECT_EQ(full.flags, 0x12u);
    EXPECT_EQ(full.handler, static_cast<IUnknown*>(&handler));
    EXPECT_EQ(full.value12 + full.value13, 0u);

    // "-" is a separator; any other text, " -" included, a menu path.
    EXPECT_EQ(service.calls[1].title, L"-");
    EXPECT_EQ(service.calls[1].menuPath, L"");
    EXPECT_EQ(service.calls[1].flags, 2u);
    EXPECT_EQ(service.calls[2].menuPath, L" -");
    EXPECT_EQ(service.calls[2].title, L"");
    // The number after the text, 9, arrives as value12.
    EXPECT_EQ(service.calls[2].value12, 9u);

    const auto& defaults = service.calls[3];
    // Without a flags argument this overload sends 0x8 and 0x2 together.
    EXPECT_EQ(defaults.flags, 0xAu);
    // The arguments 1 and 2 are packed as above: 2 shifted up by 16 bits, plus 1, is 0x00020001.
    EXPECT_EQ(defaults.halves, 0x00020001u);
    EXPECT_EQ(defaults.text4 + defaults.text5 + defaults.text6, L"");
    EXPECT_EQ(defaults.value12, 7u);

    // The caller passed 0x20 and the service gets 0x28, so the wrapper adds 0x08. In the next call
    // it passed 0x01, which arrives unchanged.
    EXPECT_EQ(service.calls[4].flags, 0x28u);
    EXPECT_EQ(service.calls[4].text4, L"t4");
    EXPECT_EQ(service.calls[4].title, L"Untitled");
    EXPECT_EQ(service.calls[4].menuPath, L"");
    EXPECT_EQ(service.calls[4].value12, 3u);
    EXPECT_EQ(service.calls[4].value13, 4u);
    EXPECT_EQ(service.calls[5].flags, 0x01u);
}

TEST(FrameworkServices, ExtendedCommandsAreCreatedWithTheirElevenParameters) {
    Commands& service = TheServices().commands;
    service.callsEx.clear();
    // The holder starts out non-null, so finding it null after the first call proves that the
    // wrapper stored the service's result.
    IKYRCommand* holder = reinterpret_cast<IKYRCommand*>(static_cast<IKYRCommandState*>(&service.command));
    KYRCreateCommandEx(holder, 2, 3, L"four");
    EXPECT_EQ(holder, nullptr);
    KYRCreateCommandEx(holder, 2, 3, L"four", 10);
    KYRCreateCommandEx(holder, 1, 2, 3, L"four", 8, 9, 10);
    // The longest overload takes its numbers in another order than the service: 9 and 10 go to
    // value9 and value10, 8 to flags and 5 to value5.
    KYRCreateCommandEx(holder, 1, 2, 3, L"four", 9, 10, 8, 5, L"six", L"seven");
    ASSERT_EQ(service.callsEx.size(), 4u);
    // Lists the numbers in the service's order, without the texts: id, value2, value3, value5,
    // flags, value9, value10.
    auto values = [](const Commands::CallEx& c) {
        return std::vector<ULONG>{c.id, c.value2, c.value3, c.value5, c.flags, c.value9, c.value10};
    };
    // With neither id nor flags given, the wrapper sends id 0 and flags 2. The extra 10 of the
    // next call lands in value10, the last place.
    EXPECT_EQ(values(service.callsEx[0]), (std::vector<ULONG>{0, 2, 3, 0, 2, 0, 0}));
    EXPECT_EQ(values(service.callsEx[1]), (std::vector<ULONG>{0, 2, 3, 0, 2, 0, 10}));
    EXPECT_EQ(values(service.callsEx[2]), (std::vector<ULONG>{1, 2, 3, 0, 8, 9, 10}));
    EXPECT_EQ(values(service.callsEx[3]), (std::vector<ULONG>{1, 2, 3, 5, 8, 9, 10}));
    EXPECT_EQ(service.callsEx[3].text4 + service.callsEx[3].text6 + service.callsEx[3].text7,
              L"foursixseven");
    // A text that was left out arrives as an empty string object; a null would show up as
    // "(null)".
    EXPECT_EQ(service.callsEx[0].text6, L"");
}

TEST(FrameworkServices, TheCommandServiceIsToldOfChangedCommands) {
    Commands& service = TheServices().commands;
    service.fired.clear();
    KYRSignalCommandService();
    // Comparing the whole list also proves that the event is fired exactly once, with a first data
    // byte of 0.
    EXPECT_EQ(service.fired, (std::vector<std::pair<ULONG, int>>{{KYR::CommandsChangedEvent, 0}}));
}

} // namespace
