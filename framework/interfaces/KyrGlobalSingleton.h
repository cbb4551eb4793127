// A module's global singleton: the host initialises it after registering the module's class objects and
// terminates it before it unloads the module.
#pragma once

#include "framework/interfaces/Guid.h"

struct IGlobalSingleton : IUnknown {
    // host answers the host's interfaces, IKYRApplication among them.
    virtual HRESULT STDMETHODCALLTYPE Init(IUnknown* host) = 0;
    virtual HRESULT STDMETHODCALLTYPE Term() = 0;
};
KYR_DECLARE_IID(IGlobalSingleton, "1093ce0f-d35a-4e5c-b729-5cad77efc9fd");
