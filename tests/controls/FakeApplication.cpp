/*
 * Registers an application object with COM and answers the calls made to it from fields that the
 * tests set. Instance builds the object on first use, and its constructor registers a small helper
 * that passes queries on to the application. GetHostObject hands out the settings object, whose
 * GetBool comes back to the application's own.
 */
#include "tests/controls/FakeApplication.h"

FakeApplication& FakeApplication::Instance() {
    static FakeApplication application;
    return application;
}

FakeApplication::FakeApplication() {
    // COM must be initialised on this thread before a class object can be registered.
    OleInitialize(nullptr);
    DWORD cookie = 0;
    CoRegisterClassObject(CLSID_KYRApplication, &registration_, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                          &cookie);
}

HRESULT STDMETHODCALLTYPE FakeApplication::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory || iid == KYR::IidOf<IKYRApplication>()) {
        *object = static_cast<IKYRApplication*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE FakeApplication::Settings::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == KYR::IidOf<IKYRApplicationSettings>()) {
        *object = static_cast<IKYRApplicationSettings*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE FakeApplication::GetMainWindow(HWND* window) {
    *window = mainWindow;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeApplication::GetHostObject(IUnknown** object) {
    *object = nullptr;
    if (!offersSettings)
        return E_NOINTERFACE;
    *object = &settings_;
    // The caller receives a counted reference, so settingsReferences returns to its old value only
    // when the caller releases it.
    settings_.AddRef();
    return S_OK;
}

HRESULT FakeApplication::GetBool(ZEL::IZELString* key, bool* value) {
    lastKey = key ? key->WideChars() : L"";
    *value = visible;
    return S_OK;
}
