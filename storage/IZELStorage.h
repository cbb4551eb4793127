// The storages of this library: IStorage with access to the file's lock bytes.
#pragma once

#include "framework/interfaces/Guid.h"

#include <objidl.h>

struct IZELStorage : IStorage {
    // Sets *extension to null, then asks the lock bytes for its extension; S_FALSE when the lock bytes is
    // not one of this library's.
    virtual HRESULT STDMETHODCALLTYPE GetLockBytesExtension(void** extension) = 0;
    // The file's lock bytes with a reference for the caller; S_FALSE when there is none.
    virtual HRESULT STDMETHODCALLTYPE GetLockBytes(ILockBytes** lockBytes) = 0;
    // Passes a value to the lock bytes (the root only).
    virtual HRESULT STDMETHODCALLTYPE SetLockBytesOption(DWORD value) = 0;
};
KYR_DECLARE_IID(IZELStorage, "cf6970b4-b6dc-4926-bf26-95c786da550b");
