#include "tests/schedule/FakeFramework.h"

FakeFramework::FakeFramework() {
    OleInitialize(nullptr);
    CoRegisterClassObject(CLSID_KYRFrameWork, &registration_, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                          &frameworkCookie_);
    CoRegisterClassObject(CLSID_KYRApplication, &registration_, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                          &applicationCookie_);
}

FakeFramework::~FakeFramework() {
    CoRevokeClassObject(applicationCookie_);
    CoRevokeClassObject(frameworkCookie_);
    OleUninitialize();
}

HRESULT STDMETHODCALLTYPE FakeFramework::QueryInterface(REFIID iid, void** object) {
    if (iid == IID_IUnknown || iid == KYR::IidOf<IKYRClassRegistry>())
        *object = static_cast<IKYRClassRegistry*>(this);
    else if (iid == KYR::IidOf<IKYRApplication>())
        *object = static_cast<IKYRApplication*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeFramework::GetService(ULONG, REFIID, void** service) {
    *service = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE FakeFramework::RegisterClassObject(IKYRClassObject* object) {
    BSTR name = nullptr;
    object->GetName(&name);
    registeredNames.push_back(name ? name : L"");
    SysFreeString(name);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeFramework::GetMainWindow(HWND* window) {
    *window = nullptr;
    return S_OK;
}
