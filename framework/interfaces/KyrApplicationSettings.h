// The host application's own settings, reached from the application object's host object.
#pragma once

#include "framework/interfaces/ZELString.h"

struct IKYRApplicationSettings : IUnknown {
    // Reads a boolean setting into *value, which the caller presets; a missing setting leaves the preset.
    virtual HRESULT STDMETHODCALLTYPE GetBool(ZEL::IZELString* key, bool* value) = 0;
};
KYR_DECLARE_IID(IKYRApplicationSettings, "4f1b9c2e-6a3d-4e7b-9d15-8c2a7e6b3f40");
