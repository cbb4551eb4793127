// A command of the host: its id, texts, flags and the handler that executes it. A command with a menu
// entry knows its menu and the entry's item id.
#pragma once

#include "utility/ComObject.h"
#include "framework/interfaces/KyrCommands.h"

#include <windows.h>

#include <string>

class CommandService;

class HostCommand final : public ZEL::HeapObject<IKYRCommand> {
public:
    struct Texts {
        std::wstring menuPath;
        std::wstring title;
    };
    // Holds the handler's IKYRCommandHandler; comes with one reference for the service.
    HostCommand(CommandService& service, ULONG id, const Texts& texts, ULONG flags, IUnknown* handler);

    HRESULT STDMETHODCALLTYPE GetId(ULONG* id) override;
    HRESULT STDMETHODCALLTYPE GetFlags(ULONG* flags) override;
    HRESULT STDMETHODCALLTYPE ChangeFlags(ULONG set, ULONG clear) override;
    HRESULT STDMETHODCALLTYPE Remove() override;

    ULONG Id() const { return id_; }
    const Texts& Text() const { return texts_; }
    // Enabled unless its flags disable it or its handler reports it disabled.
    bool IsEnabled() const;
    // Runs the handler's Execute; false without a handler.
    bool Execute() const;

    // The menu entry, once the service made one.
    HMENU menu = nullptr;
    UINT item = 0;

    // Forgets the service that goes away.
    void Detach() { service_ = nullptr; }

private:
    ~HostCommand() override;

    CommandService* service_;
    ULONG id_;
    Texts texts_;
    ULONG flags_;
    IKYRCommandHandler* handler_ = nullptr;
};
