// Commands: the handlers that execute them and the sinks that take their state.
#pragma once

#include "framework/interfaces/Guid.h"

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

// The host's command service.
struct IKYRCommandService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateCommand(ULONG id, IUnknown* handler, IUnknown** command) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCommand(ULONG id, IUnknown** command) = 0;
};
KYR_DECLARE_IID(IKYRCommandService, "dbcdd652-9644-4f04-9cd3-4d640de16585");
