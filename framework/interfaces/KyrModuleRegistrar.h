// What the host hands to an extension module's DllRegisterClassObjects.
#pragma once

#include "framework/interfaces/Guid.h"

struct IKYRModuleRegistrar : IUnknown {
    // 0 means that the module is to register nothing.
    virtual LONG STDMETHODCALLTYPE QueryRegistration(LONG reserved) = 0;
};
KYR_DECLARE_IID(IKYRModuleRegistrar, "29d7a601-a7cd-40f1-958a-35186de53063");

// The module's one export.
extern "C" typedef LONG(__cdecl* DllRegisterClassObjectsProc)(IKYRModuleRegistrar* registrar);
