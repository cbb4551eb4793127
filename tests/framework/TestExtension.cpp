// An extension module of the tests, loaded by the stand-in host in place of Horolan.dll. It registers a
// document class and a handler object with two commands under the Setup menu, and prints what reaches
// it: "extension: <what>".
#include "framework/ClassObject.h"
#include "framework/DocumentClassBase.h"
#include "framework/DebugTrace.h"
#include "framework/EventMap.h"
#include "framework/HostMessageFactory.h"
#include "framework/KYRDocument.h"
#include "framework/HostCommands.h"
#include "framework/MessageData.h"
#include "framework/MessageHandler.h"
#include "framework/interfaces/HostDataDocument.h"
#include "framework/interfaces/KyrDocuments.h"
#include "framework/interfaces/KyrModuleRegistrar.h"

#include <cstdio>
#include <string>

namespace {

// Registers a document class and three menu commands when the host calls the exported function,
// then reports on stdout as the host calls back. Command and message ids are numbers within one
// family, and the event map leads them to the methods of a single file-scope handler object.
// Number 0 of the family is the key under which the document class is registered and under which
// the list command later looks up each open document's extension, so both uses have to stay the
// same.
constexpr GUID ExtensionFamily = KYR::MakeGuid("5b00b6cf-e9e1-456b-9fae-597fa5e35668");
using RunCommand = KYRCommandId<&ExtensionFamily, 1>;
using CheckedCommand = KYRCommandId<&ExtensionFamily, 2>;
using ListCommand = KYRCommandId<&ExtensionFamily, 4>;
using RunMessage = MsgIdClass<&ExtensionFamily, 3>;
using DocumentKey = MsgIdClass<&ExtensionFamily, 0>;

// Flushes after each line, so that a reader at the other end of a pipe gets it at once and nothing
// waits in the buffer if the process ends abruptly.
void Say(const std::string& what) {
    std::fputs(("extension: " + what + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// Answers null for a null object as well as for an interface that is refused. A pointer that is
// returned carries a reference the caller must release.
template <class I> I* Query(IUnknown* object) {
    I* result = nullptr;
    if (object)
        object->QueryInterface(KYR::IidOf<I>(), reinterpret_cast<void**>(&result));
    return result;
}

// The title of a host document object.
std::string NameOf(IUnknown* document) {
    // Stays "?" when the document is null, does not offer IKYRDocumentName or gives a null text.
    std::string name = "?";
    if (IKYRDocumentName* names = Query<IKYRDocumentName>(document)) {
        BSTR text = nullptr;
        names->GetName(&text);
        if (text)
            name.assign(text, text + SysStringLen(text));
        // SysFreeString accepts null, so this needs no check of its own.
        SysFreeString(text);
        names->Release();
    }
    return name;
}

// Says, for every open host document, whether its extension under the document key is one of ours.
void ListDocuments();

// Executes its commands by sending itself a framework message.
class Commands : public AppMessageHandler {
public:
    // Sends message number 3 of the family to this same object, where the event map leads it to
    // OnRunMessage, and prints the answer that comes back.
    void OnRun() {
        Say("run command");
        MsgData0<RunMessage> message;
        HRESULT sent = KYRSendToTarget(*this, message, 0);
        Say("message answer " + std::to_string(sent));
    }
    void QueryChecked(IKYRCommandState*& state) {
        Say("state asked");
        KYRSetCommandEnabled(state, enabled);
    }
    void OnChecked() {
        Say("checked command");
        // Nothing sets this back to true: after the command has run once, QueryChecked reports it
        // as disabled.
        enabled = false;
    }
    LONG OnRunMessage(IKYRMessage*) {
        Say("run message");
        return 0;
    }
    // The function is only declared so far, because its body needs the Document class defined
    // further down.
    void OnList() { ListDocuments(); }
    KYR_DECLARE_EVENT_MAP(Commands);

private:
    bool enabled = true;
};

// The numbers have to agree with the id aliases at the top of the namespace. Command 2 has two
// entries, one for its state and one for running it.
KYR_BEGIN_EVENT_MAP(Commands)
KYR_COMMAND(KYR_COMMAND_ID(ExtensionFamily, 1), OnRun)
KYR_COMMAND_STATE(KYR_COMMAND_ID(ExtensionFamily, 2), QueryChecked)
KYR_COMMAND(KYR_COMMAND_ID(ExtensionFamily, 2), OnChecked)
KYR_COMMAND(KYR_COMMAND_ID(ExtensionFamily, 4), OnList)
KYR_MESSAGE(KYR_ID(ExtensionFamily, 3), 0xFFFF, OnRunMessage)
KYR_END_EVENT_MAP()

Commands commands;
// Null when the module is loaded; one slot is filled for each command. At file scope the pointers
// outlast the registering call.
IKYRCommand* made[3];

// Its C++ type is also the mark by which ListDocuments tells this module's documents from others.
class Document : public KYRDocument {
public:
    Document(IUnknown* host, ICustomDocClass* owner, ULONG flags) : KYRDocument(host, owner, flags) {
        Say("document made for " + NameOf(host));
    }
    HRESULT STDMETHODCALLTYPE Close() override {
        Say("document closed");
        return S_OK;
    }
};

class DocumentClass : public KYRDocumentClass<Document> {
public:
    DocumentClass()
        : KYRDocumentClass(L"Test Document", ExtensionFamily, KYRCustomDocClassId, DocumentKey::Get(), 1, 0) {
    }
};

// Goes from the application to the document manager to the enumerator. If any of them is missing,
// the steps after it are skipped and nothing is printed.
void ListDocuments() {
    IKYRDocumentManager* manager = nullptr;
    if (IKYRApplication* application = KYRGetApplication())
        application->GetDocumentManager(&manager);
    IKYREnumDocuments* documents = nullptr;
    if (manager)
        manager->EnumDocuments(&documents);
    IHostDocumentView* view = nullptr;
    while (documents && documents->Next(1, &view, nullptr) == S_OK && view) {
        IUnknown* extension = nullptr;
        view->GetExtension(DocumentKey::Get(), 0, &extension);
        ICustomDocument* document = Query<ICustomDocument>(extension);
        // The cast gives null for an object of another class, so "has none" covers both a missing
        // extension and one that is not a Document.
        Say(NameOf(view) + (document && dynamic_cast<Document*>(static_cast<ICustomDocument2*>(
                                            static_cast<ICustomDocument*>(document)))
                                ? " has our document"
                                : " has none"));
        if (document)
            document->Release();
        if (extension)
            extension->Release();
        view->Release();
        // Cleared so that a Next that stores nothing cannot leave the released view to be used
        // again.
        view = nullptr;
    }
    if (documents)
        documents->Release();
    if (manager)
        manager->Release();
}

// Every command gets the same handler object, which tells them apart by id. It has static storage,
// so the pointer stays valid while the module is loaded.
void Create(IKYRCommand*& holder, KYRId id, const wchar_t* title) {
    KYRCreateCommand(holder, id, L"Setup|0^OUTPUTEXTS_0", title, static_cast<IKYRCommandHandler*>(&commands),
                     0x12, L"", L"", L"", L"", 0, 0);
}

} // namespace

extern "C" LONG __cdecl DllRegisterClassObjects(IKYRModuleRegistrar*) {
    // Printed as -1 when there is no host state service to ask.
    SHORT busy = -1;
    if (IKYRHostState* state = KYRGetHostStateService())
        state->GetBusy(&busy);
    Say("host busy " + std::to_string(busy));
    IKYRHostMessage* message = nullptr;
    // Made only to see whether the host's factory answers; the message is released again without
    // being sent.
    CreateHostMessage(&message, 0x80010016, 1, 2);
    Say(message ? "host message made" : "no host message");
    if (message)
        message->Release();
    ZELDebugTrace(L"extension registers");
    if (IKYRClassRegistry* registry = KYRGetClassRegistry())
        registry->RegisterClassObject(new DocumentClass);
    Create(made[0], RunCommand::Get(), L"Test Command");
    Create(made[1], CheckedCommand::Get(), L"Checked Command");
    Create(made[2], ListCommand::Get(), L"List Documents");
    // Signalled once, after the last command has been created, not after each one.
    KYRSignalCommandService();
    return 0;
}
