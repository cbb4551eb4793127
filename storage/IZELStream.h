// The streams of this library: IStream with addresses into a memory-mapped file.
#pragma once

#include "framework/interfaces/Guid.h"

#include <objidl.h>

struct IZELStream : IStream {
    // The address of length bytes at offset inside the file's mapping; S_FALSE and null when the file is not
    // mapped or the bytes do not lie in consecutive clusters inside the stream.
    virtual HRESULT STDMETHODCALLTYPE GetDirectPointer(ULARGE_INTEGER offset, ULONG length,
                                                       void** pointer) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetLockBytesExtension(void** extension) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetLockBytes(ILockBytes** lockBytes) = 0;
};
KYR_DECLARE_IID(IZELStream, "181d53d2-0ac9-45e7-9318-becdc89466b3");
