// Commands: the handlers that execute them and the sinks that take their state.
#pragma once

#include "framework/interfaces/Guid.h"

namespace ZEL {
struct IZELString;
}

// Takes the enabled state of a command.
struct IKYRCommandState : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetState(VARIANT_BOOL enabled) = 0;
};
KYR_DECLARE_IID(IKYRCommandState, "bef2f1a2-83f1-419c-a8a3-a58abcafddbe");

// Executes commands and reports their state. Each operation answers S_OK when the handler has the
// command and S_FALSE when it has not.
struct IKYRCommandHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Execute(ULONG id) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryState(ULONG id, IKYRCommandState* state) = 0;
    // Commands of further kinds with two values; answers the handler's own result.
    virtual HRESULT STDMETHODCALLTYPE ExecuteEx(ULONG id, LONG kind, LONG_PTR a, LONG_PTR b) = 0;
};
KYR_DECLARE_IID(IKYRCommandHandler, "032b22fb-b001-4abc-a477-64e5675e553b");

// A host command.
struct IKYRCommand : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetId(ULONG* id) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFlags(ULONG* flags) = 0;
    // Sets the flags in set, then clears those in clear; KYR::CommandDisabled greys the command out.
    virtual HRESULT STDMETHODCALLTYPE ChangeFlags(ULONG set, ULONG clear) = 0;
    // Takes the command off the host's menus and lists.
    virtual HRESULT STDMETHODCALLTYPE Remove() = 0;
};
KYR_DECLARE_IID(IKYRCommand, "06838cd7-b9f2-44ae-885e-2129159d7ac4");

namespace KYR {
// Command flags: the command has a menu entry; the command is disabled.
inline constexpr ULONG CommandInMenu = 0x02;
inline constexpr ULONG CommandDisabled = 0x8000;
// Fired on the command service's event source when an extension changed its commands.
inline constexpr ULONG CommandsChangedEvent = 0x80090000;
} // namespace KYR

// The host's command service (key 0x80000013); it also answers IKYRObservable.
struct IKYRCommandService : IUnknown {
    // A command with a menu path (such as "Setup|0^OUTPUTEXTS_0": the menu, the position and an anchor),
    // a title, further texts and values, flags and its handler (which answers IKYRCommandHandler).
    virtual HRESULT STDMETHODCALLTYPE CreateCommand(ULONG id, ZEL::IZELString* menuPath,
                                                    ZEL::IZELString* title, ZEL::IZELString* text3,
                                                    ULONG halves, ULONG value6, ZEL::IZELString* text4,
                                                    ZEL::IZELString* text5, ZEL::IZELString* text6,
                                                    ULONG flags, IUnknown* handler, ULONG value12,
                                                    ULONG value13, IKYRCommand** command) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateCommandEx(ULONG id, ULONG value2, ULONG value3,
                                                      ZEL::IZELString* text4, ULONG value5,
                                                      ZEL::IZELString* text6, ZEL::IZELString* text7,
                                                      ULONG flags, ULONG value9, ULONG value10,
                                                      IKYRCommand** command) = 0;
    // A command by its id, with a reference for the caller; null when there is none.
    virtual HRESULT STDMETHODCALLTYPE GetCommand(ULONG id, IKYRCommand** command) = 0;
};
KYR_DECLARE_IID(IKYRCommandService, "dbcdd652-9644-4f04-9cd3-4d640de16585");
