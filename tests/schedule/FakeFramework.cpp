/*
 * Registers the object with COM as the class object for CLSID_KYRApplication, so a lookup of that
 * class in this process finds it. COM is initialized before the registration and closed only after
 * the revocation.
 */
#include "tests/schedule/FakeFramework.h"

FakeFramework::FakeFramework() {
    OleInitialize(nullptr);
    CoRegisterClassObject(CLSID_KYRApplication, static_cast<IKYRApplication*>(this), CLSCTX_INPROC_SERVER,
                          REGCLS_MULTIPLEUSE, &applicationCookie_);
}

FakeFramework::~FakeFramework() {
    CoRevokeClassObject(applicationCookie_);
    OleUninitialize();
}

HRESULT STDMETHODCALLTYPE FakeFramework::QueryInterface(REFIID iid, void** object) {
    if (iid == IID_IUnknown || iid == KYR::IidOf<IKYRApplication>()) {
        *object = static_cast<IKYRApplication*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE FakeFramework::GetMainWindow(HWND* window) {
    *window = nullptr;
    return S_OK;
}
