#include "host/vexil/Application.h"

HRESULT STDMETHODCALLTYPE Application::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == KYR::IidOf<IKYRApplication>()) {
        *object = static_cast<IKYRApplication*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// The application object lives as long as the host's main routine.
ULONG STDMETHODCALLTYPE Application::AddRef() { return InterlockedIncrement(&references_); }
ULONG STDMETHODCALLTYPE Application::Release() { return InterlockedDecrement(&references_); }

HRESULT STDMETHODCALLTYPE Application::GetMainWindow(HWND* window) {
    if (!window)
        return E_POINTER;
    *window = mainWindow_;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Application::GetDocumentManager(IKYRDocumentManager** manager) {
    if (manager)
        *manager = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE Application::GetSettingsStore(IKYRSettingsStore** store) {
    if (store)
        *store = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE Application::ShowHelp(ZEL::IZELString*, ZEL::IZELString*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE Application::IsBusy(VARIANT_BOOL* busy) {
    if (!busy)
        return E_POINTER;
    *busy = VARIANT_FALSE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Application::GetHostObject(IUnknown** object) {
    if (object)
        *object = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE Application::BeginModal(HWND) { return S_OK; }
HRESULT STDMETHODCALLTYPE Application::EndModal() { return S_OK; }

HRESULT STDMETHODCALLTYPE Application::QueryOption(LONG, LONG, VARIANT_BOOL* value) {
    if (!value)
        return E_POINTER;
    *value = VARIANT_TRUE;
    return S_OK;
}

LONG STDMETHODCALLTYPE Application::AllowStartupNotice(LONG) { return allowNotice_ ? 1 : 0; }
