// The life cycle of an extension's global singleton: the host initialises every registered class object
// that answers it once the extension has registered, and terminates it before the extension goes.
#pragma once

#include "framework/interfaces/Guid.h"

struct IGlobalSingleton : IUnknown {
    // host: the host application object (it answers IKYRApplication).
    virtual HRESULT STDMETHODCALLTYPE Init(IUnknown* host) = 0;
    virtual HRESULT STDMETHODCALLTYPE Term() = 0;
};
KYR_DECLARE_IID(IGlobalSingleton, "77e36cae-b838-48ff-86ac-2312357d8732");
