// An application object of the test's own, registered with COM for the test's lifetime: it answers the
// start-up notice. The framework itself is the stand-in's, which the module's start-up code loads.
#pragma once

#include "framework/interfaces/KyrApplication.h"

class FakeFramework : public IKYRApplication {
public:
    FakeFramework();
    ~FakeFramework();

    LONG allowNotice = 1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE GetMainWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE GetDocumentManager(IKYRDocumentManager**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSettingsStore(IKYRSettingsStore**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ShowHelp(ZEL::IZELString*, ZEL::IZELString*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsBusy(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetHostObject(IUnknown**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BeginModal(HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EndModal() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE QueryOption(LONG, LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
    LONG STDMETHODCALLTYPE AllowStartupNotice(LONG) override { return allowNotice; }
    HRESULT STDMETHODCALLTYPE GetApplicationSettings(IKYRApplicationSettings**) override { return E_NOTIMPL; }

private:
    DWORD applicationCookie_ = 0;
};
