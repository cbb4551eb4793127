/*
 * Hands out the same pointer for IUnknown and the registrar interface, uncounted because a
 * registration's stack owns it.
 */
#include "host/vexil/Registrar.h"

HRESULT STDMETHODCALLTYPE Registrar::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == KYR::IidOf<IKYRModuleRegistrar>()) {
        *object = static_cast<IKYRModuleRegistrar*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}
