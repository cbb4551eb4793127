/*
 * Keeps the commands that extensions create, ties them to menu entries and passes events on to
 * observers. Install registers the service with Kyr.dll and routes menu messages to OnMenuMessage,
 * which finds the command by its entry's item number; Uninstall undoes these steps in reverse
 * order but does not delete the service. The list holds one reference to each command, given back
 * by Remove or ReleaseCommands.
 */
#include "host/vexil/CommandService.h"
#include "framework/interfaces/KyrServices.h"
#include "host/kyr/KyrHost.h"
#include "host/vexil/MainWindow.h"
#include "host/vexil/MenuTexts.h"
#include "host/vexil/com/Guarded.h"
#include "framework/interfaces/ZELString.h"
#include "utility/String.h"

#include <algorithm>

namespace {

// Copies by length, so null characters inside the text survive; a null text gives an empty string.
std::wstring TextOf(ZEL::IZELString* text) {
    if (!text)
        return {};
    ZEL::String copy(text);
    return std::wstring(copy.c_str(), static_cast<size_t>(copy.Length()));
}

// The menu a path names: the text before its first "|"; empty for a path without one.
std::wstring MenuOf(const std::wstring& path) {
    // File|Open gives File; Open and |Open both give an empty string, and CreateCommand then adds
    // no entry.
    size_t bar = path.find(L'|');
    return bar == std::wstring::npos ? std::wstring() : path.substr(0, bar);
}

// The top-level popup of the menu bar with that text, made when it is missing.
HMENU PopupOf(HMENU bar, const std::wstring& name) {
    if (HMENU popup = MenuTexts::FindPopup(bar, name))
        return popup;
    // Once appended, the popup belongs to the bar and is destroyed with it.
    HMENU popup = CreatePopupMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), name.c_str());
    return popup;
}

} // namespace

namespace {
// Yields null when the DLL lacks the export, which the callers test. Nothing checks that Proc fits
// the function, so name and type must be kept in step by hand.
template <class Proc> Proc KyrExport(HMODULE kyr, const char* name) {
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(kyr, name)));
}
} // namespace

CommandService* CommandService::Install(HMODULE kyr, HWND mainWindow) {
    auto* service = new CommandService(mainWindow);
    // The service has two interface bases, so the cast settles which one supplies the IUnknown.
    if (auto registerService = KyrExport<KyrRegisterServiceProc>(kyr, "KyrRegisterService"))
        registerService(KYR::CommandServiceKey, static_cast<IKYRCommandService*>(service));
    if (auto registerSource = KyrExport<KyrRegisterEventSourceProc>(kyr, "KyrRegisterEventSource"))
        registerSource(service);
    MainWindow::SetMenuHandler([service](UINT message, WPARAM wParam, LPARAM lParam) {
        return service->OnMenuMessage(message, wParam, lParam);
    });
    return service;
}

void CommandService::Uninstall(CommandService* service, HMODULE kyr) {
    if (!service)
        return;
    // The menu handler goes first: it captured the raw service pointer, and no menu message should
    // reach commands that are being released.
    MainWindow::SetMenuHandler(nullptr);
    if (auto revokeSource = KyrExport<KyrRevokeEventSourceProc>(kyr, "KyrRevokeEventSource"))
        revokeSource(service);
    if (auto registerService = KyrExport<KyrRegisterServiceProc>(kyr, "KyrRegisterService"))
        registerService(KYR::CommandServiceKey, nullptr);
    service->ReleaseCommands();
}

CommandService::~CommandService() {
    ReleaseCommands();
}

void CommandService::ReleaseCommands() {
    std::vector<HostCommand*> commands;
    // Emptying the member first means that a Remove arriving while a command is let go finds
    // nothing and cannot release it twice. After Uninstall the destructor comes here again with an
    // empty list.
    commands.swap(commands_);
    for (HostCommand* command : commands) {
        command->Detach();
        command->Release();
    }
}

HRESULT STDMETHODCALLTYPE CommandService::CreateCommand(ULONG id, ZEL::IZELString* menuPath,
                                                        ZEL::IZELString* title, ZEL::IZELString*, ULONG,
                                                        ULONG, ZEL::IZELString*, ZEL::IZELString*,
                                                        ZEL::IZELString*, ULONG flags, IUnknown* handler,
                                                        ULONG, ULONG, IKYRCommand** command) {
    if (!command)
        return E_POINTER;
    *command = nullptr;
    try {
        auto* made = new HostCommand(*this, id, {TextOf(menuPath), TextOf(title)}, flags, handler);
        commands_.push_back(made);
        // An entry needs the flag, a title and a menu name; if one of them is lacking, the command
        // is still created and listed.
        if ((flags & KYR::CommandInMenu) && !made->Text().title.empty() &&
            !MenuOf(made->Text().menuPath).empty())
            AddMenuEntry(*made);
        // The reference from creation stays with the list; this one is the caller's.
        made->AddRef();
        *command = made;
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT STDMETHODCALLTYPE CommandService::CreateCommandEx(ULONG id, ULONG, ULONG, ZEL::IZELString*, ULONG,
                                                          ZEL::IZELString*, ZEL::IZELString*, ULONG flags,
                                                          ULONG, ULONG, IKYRCommand** command) {
    if (!command)
        return E_POINTER;
    *command = nullptr;
    try {
        // The texts passed in are not kept and there is no handler; the command is listed but gets
        // no menu entry.
        auto* made = new HostCommand(*this, id, {}, flags, nullptr);
        commands_.push_back(made);
        made->AddRef();
        *command = made;
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT STDMETHODCALLTYPE CommandService::GetCommand(ULONG id, IKYRCommand** command) {
    if (!command)
        return E_POINTER;
    *command = nullptr;
    // Creation does not check for duplicate ids; among equal ones the command created first is
    // found.
    auto found =
        std::find_if(commands_.begin(), commands_.end(), [id](HostCommand* c) { return c->Id() == id; });
    if (found == commands_.end())
        return E_INVALIDARG;
    (*found)->AddRef();
    *command = *found;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CommandService::Fire(ULONG key, const void* data) {
    return Guarded([&] {
        observers_.Fire(static_cast<IKYRCommandService*>(this), key, data);
        // The redraw follows the notifications, so changes that observers make to the menu bar are
        // drawn too.
        if (key == KYR::CommandsChangedEvent)
            DrawMenuBar(mainWindow_);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CommandService::AttachObserver(IObserver* observer) {
    // Adds nothing to the list itself; entries are made through AddObserver.
    return observer ? observer->Subscribe(this) : E_POINTER;
}

HRESULT STDMETHODCALLTYPE CommandService::RemoveObserver(IObserver* observer) {
    observers_.Remove(observer);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CommandService::AddObserver(IObserver* observer, ULONG key, LONG) {
    if (!observer)
        return E_POINTER;
    return Guarded([&] {
        observers_.Add(observer, key);
        return S_OK;
    });
}

void CommandService::Remove(HostCommand& command) {
    auto found = std::find(commands_.begin(), commands_.end(), &command);
    // A command no longer listed has already given up the list's reference, so a second Remove
    // stops here.
    if (found == commands_.end())
        return;
    commands_.erase(found);
    if (command.menu) {
        DeleteMenu(command.menu, command.item, MF_BYCOMMAND);
        command.menu = nullptr;
        DrawMenuBar(mainWindow_);
    }
    command.Detach();
    // Release comes last, since it may destroy the command.
    command.Release();
}

void CommandService::AddMenuEntry(HostCommand& command) {
    HMENU bar = GetMenu(mainWindow_);
    if (!bar)
        return;
    command.menu = PopupOf(bar, MenuOf(command.Text().menuPath));
    // Item numbers count up separately from command ids, which may repeat, so that a menu choice
    // leads to one command.
    command.item = nextItem_++;
    AppendMenuW(command.menu, MF_STRING, command.item, command.Text().title.c_str());
    DrawMenuBar(mainWindow_);
}

HostCommand* CommandService::CommandOfItem(UINT item) const {
    for (HostCommand* command : commands_)
        if (command->menu && command->item == item)
            return command;
    return nullptr;
}

void CommandService::UpdateStates(HMENU popup) const {
    for (HostCommand* command : commands_)
        if (command->menu == popup)
            EnableMenuItem(popup, command->item,
                           MF_BYCOMMAND | (command->IsEnabled() ? MF_ENABLED : MF_GRAYED));
}

bool CommandService::OnMenuMessage(UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITMENUPOPUP) {
        UpdateStates(reinterpret_cast<HMENU>(wParam));
        return false;
    }
    // The high word is 0 for a menu choice and 1 for an accelerator.
    if (message != WM_COMMAND || HIWORD(wParam) != 0)
        return false;
    HostCommand* command = CommandOfItem(LOWORD(wParam));
    if (!command)
        return false;
    // The entry may have been greyed since the menu opened.
    if (command->IsEnabled()) {
        // The handler may have the command removed, which drops the list's reference; this one
        // keeps the object alive until Execute returns.
        command->AddRef();
        command->Execute();
        command->Release();
    }
    // A disabled command's entry counts as handled too, because the item belongs to this service.
    return true;
}
