// A COM object that outlives every reference to it (a service of the process, or an object of a frame
// that outlasts its callers): it answers IUnknown and I and keeps no count of references.
#pragma once

#include "framework/interfaces/Guid.h"

template <class I> class StaticObject : public I {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == KYR::IidOf<I>()) {
            *object = static_cast<I*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
};
