// What the two lock bytes of the library share: the interfaces they answer (IZELLockBytes, also as
// ILockBytes and IUnknown) and the reference count; the last Release deletes the object.
#pragma once

#include "storage/IZELLockBytes.h"
#include "utility/ComObject.h"

namespace ZEL {

class LockBytesBase
    : public ComObject<HeapLifetime<>, InterfaceTable<Interface<IZELLockBytes, IUnknown, ILockBytes>>,
                       IZELLockBytes> {
public:
    HRESULT STDMETHODCALLTYPE GetExtension(void** extension) override {
        if (extension == nullptr) {
            return E_POINTER;
        }
        *extension = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetOption(DWORD) override { return S_OK; }
};

} // namespace ZEL
