// The lock bytes of this library: ILockBytes with the address of a memory mapping, when there is one.
#pragma once

#include "framework/interfaces/Guid.h"

#include <objidl.h>

struct IZELLockBytes : ILockBytes {
    // The base address of the mapped file, null when nothing is mapped.
    virtual void* STDMETHODCALLTYPE GetMappedBase() = 0;
    // Sets *extension to null; S_OK.
    virtual HRESULT STDMETHODCALLTYPE GetExtension(void** extension) = 0;
    // Accepted and ignored.
    virtual HRESULT STDMETHODCALLTYPE SetOption(DWORD value) = 0;
};
KYR_DECLARE_IID(IZELLockBytes, "0a0a6c6c-45bd-4d57-8d61-deed8b707206");
KYR_DECLARE_IID(ILockBytes, "0000000a-0000-0000-c000-000000000046");
