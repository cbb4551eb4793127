// The host application object and the host-state service.
#pragma once

#include "framework/interfaces/Guid.h"

struct IKYRApplicationSettings;
struct IKYRDocumentManager;
struct IKYRSettingsStore;
namespace ZEL {
struct IZELString;
}

inline constexpr GUID CLSID_KYRApplication = KYR::MakeGuid("772028b2-4c1d-47a0-ade4-b28a7ba34c35");

struct IKYRApplication : IUnknown {
    // 0 when the host has no main window.
    virtual HRESULT STDMETHODCALLTYPE GetMainWindow(HWND* window) = 0;
    // Handed out with a reference for the caller.
    virtual HRESULT STDMETHODCALLTYPE GetDocumentManager(IKYRDocumentManager** manager) = 0;
    // Handed out with a reference for the caller; null when the host has no store.
    virtual HRESULT STDMETHODCALLTYPE GetSettingsStore(IKYRSettingsStore** store) = 0;
    virtual HRESULT STDMETHODCALLTYPE ShowHelp(ZEL::IZELString* topic, ZEL::IZELString* file) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsBusy(VARIANT_BOOL* busy) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetHostObject(IUnknown** object) = 0;
    // Bracket a message box or dialog of a module: the host's own windows take no input meanwhile.
    virtual HRESULT STDMETHODCALLTYPE BeginModal(HWND window) = 0;
    virtual HRESULT STDMETHODCALLTYPE EndModal() = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryOption(LONG group, LONG option, VARIANT_BOOL* value) = 0;
    // Non-zero lets a module show its start-up notice.
    virtual LONG STDMETHODCALLTYPE AllowStartupNotice(LONG reserved) = 0;
    // Handed out with a reference for the caller.
    virtual HRESULT STDMETHODCALLTYPE GetApplicationSettings(IKYRApplicationSettings** settings) = 0;

    // The modal brackets and the option under the names the windows use.
    HRESULT EnterModal(HWND window) { return BeginModal(window); }
    HRESULT LeaveModal() { return EndModal(); }
    HRESULT GetOption(LONG group, LONG option, VARIANT_BOOL* value) {
        return QueryOption(group, option, value);
    }
};
KYR_DECLARE_IID(IKYRApplication, "51e6f005-5e2d-4a00-8833-7378ce3a6f41");

struct IKYRHostState : IUnknown {
    // Non-zero while the host is busy.
    virtual HRESULT STDMETHODCALLTYPE GetBusy(SHORT* busy) = 0;
};
KYR_DECLARE_IID(IKYRHostState, "b3285654-a1a2-48d4-ac84-e41f535a1e89");
