// The host's command service: it keeps the commands that extensions create and shows those with a menu
// path in the main window's menu bar, under the menu the path names, with their titles.
//
// Before a menu opens each of its entries is enabled or greyed by its command's state; choosing an
// entry executes the command through its handler.
#pragma once

#include "framework/interfaces/KyrCommands.h"
#include "framework/interfaces/KyrEvents.h"
#include "host/kyr/ObserverList.h"
#include "host/vexil/HostCommand.h"
#include "utility/ComObject.h"

#include <windows.h>

#include <string>
#include <vector>

// The host owns the service; counting only keeps COM's bookkeeping honest.
class CommandService final
    : public ZEL::ComObject<ZEL::OwnedLifetime<1>, ZEL::InterfacesOf<IKYRCommandService, IKYRObservable>,
                            IKYRCommandService, IKYRObservable> {
public:
    // A service for the main window's menus, made known to the framework in Kyr.dll (its class registry
    // and its event service) and to the main window.
    static CommandService* Install(HMODULE kyr, HWND mainWindow);
    // Takes the service back from the framework and the main window and releases its commands. The
    // extension may still hold the service until it is unloaded; the host deletes it after that.
    static void Uninstall(CommandService* service, HMODULE kyr);

    explicit CommandService(HWND mainWindow) : mainWindow_(mainWindow) {}
    ~CommandService() override;
    CommandService(const CommandService&) = delete;
    CommandService& operator=(const CommandService&) = delete;

    HRESULT STDMETHODCALLTYPE CreateCommand(ULONG id, ZEL::IZELString* menuPath, ZEL::IZELString* title,
                                            ZEL::IZELString* text3, ULONG halves, ULONG value6,
                                            ZEL::IZELString* text4, ZEL::IZELString* text5,
                                            ZEL::IZELString* text6, ULONG flags, IUnknown* handler,
                                            ULONG value12, ULONG value13, IKYRCommand** command) override;
    HRESULT STDMETHODCALLTYPE CreateCommandEx(ULONG id, ULONG value2, ULONG value3, ZEL::IZELString* text4,
                                              ULONG value5, ZEL::IZELString* text6, ZEL::IZELString* text7,
                                              ULONG flags, ULONG value9, ULONG value10,
                                              IKYRCommand** command) override;
    HRESULT STDMETHODCALLTYPE GetCommand(ULONG id, IKYRCommand** command) override;

    HRESULT STDMETHODCALLTYPE Fire(ULONG key, const void* data) override;
    HRESULT STDMETHODCALLTYPE AttachObserver(IObserver* observer) override;
    HRESULT STDMETHODCALLTYPE RemoveObserver(IObserver* observer) override;
    HRESULT STDMETHODCALLTYPE AddObserver(IObserver* observer, ULONG key, LONG reserved) override;

    // Takes the command off the list and its entry off the menu.
    void Remove(HostCommand& command);

    // The main window's menu messages: a menu about to open, an entry chosen. True when handled.
    bool OnMenuMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    // Lets go of every command; the commands that others still hold forget the service.
    void ReleaseCommands();
    HostCommand* CommandOfItem(UINT item) const;
    void AddMenuEntry(HostCommand& command);
    void UpdateStates(HMENU popup) const;

    HWND mainWindow_;
    std::vector<HostCommand*> commands_;
    Kyr::ObserverList observers_;
    UINT nextItem_ = 0x4000;
};
