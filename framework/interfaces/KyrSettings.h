// The host's settings store.
#pragma once

#include "framework/interfaces/Guid.h"

struct IKYRSettingsEnum;
namespace ZEL {
struct IZELString;
}

// Names are paths of keys and a value name, separated by backslashes ("zel\Horolan\record"); values are
// texts. The store keeps them from one run of the host to the next.
struct IKYRSettingsStore : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetValue(ZEL::IZELString* name, ZEL::IZELString* value) = 0;
    // The values stored directly under a key, by their short names; null when the key does not exist.
    virtual HRESULT STDMETHODCALLTYPE EnumValues(ZEL::IZELString* key, IKYRSettingsEnum** values) = 0;
};
KYR_DECLARE_IID(IKYRSettingsStore, "10ef81bf-d07a-4076-9f58-e48cb6c95fed");

struct IKYRSettingsEnum : IUnknown {
    // S_OK while it gives a pair (with a reference on each text for the caller), S_FALSE at the end.
    virtual HRESULT STDMETHODCALLTYPE Next(ZEL::IZELString** name, ZEL::IZELString** value) = 0;
};
KYR_DECLARE_IID(IKYRSettingsEnum, "e5af5c69-0271-4e3a-af9d-5a22b94cfb31");
