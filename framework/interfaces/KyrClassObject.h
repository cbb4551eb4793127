// A class object as the framework's class registry takes it.
#pragma once

#include "framework/interfaces/Guid.h"

struct IKYRClassObject : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetMessageClassId(ULONG* id) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClassID(GUID* clsid) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetName(BSTR* name) = 0;
    // S_OK when clsid is this object's class id, S_FALSE otherwise.
    virtual HRESULT STDMETHODCALLTYPE IsClassID(const GUID* clsid) = 0;
};
KYR_DECLARE_IID(IKYRClassObject, "3c07adc9-265e-465b-b921-ffd7c1fa3ee5");
