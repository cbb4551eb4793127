// The host application object.
#pragma once

#include "framework/interfaces/KyrApplication.h"

class Application : public IKYRApplication {
public:
    Application() = default;

    void SetMainWindow(HWND window) { mainWindow_ = window; }
    void SetAllowStartupNotice(bool allow) { allowNotice_ = allow; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetMainWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE GetDocumentManager(IKYRDocumentManager** manager) override;
    HRESULT STDMETHODCALLTYPE GetSettingsStore(IKYRSettingsStore** store) override;
    HRESULT STDMETHODCALLTYPE ShowHelp(ZEL::IZELString* topic, ZEL::IZELString* file) override;
    HRESULT STDMETHODCALLTYPE IsBusy(VARIANT_BOOL* busy) override;
    HRESULT STDMETHODCALLTYPE GetHostObject(IUnknown** object) override;
    HRESULT STDMETHODCALLTYPE BeginModal(HWND window) override;
    HRESULT STDMETHODCALLTYPE EndModal() override;
    HRESULT STDMETHODCALLTYPE QueryOption(LONG group, LONG option, VARIANT_BOOL* value) override;
    LONG STDMETHODCALLTYPE AllowStartupNotice(LONG reserved) override;

private:
    LONG references_ = 1;
    HWND mainWindow_ = nullptr;
    bool allowNotice_ = true;
};
