// What the two lock bytes of the library share: the interfaces they answer and a plain reference count;
// the last Release deletes the object.
#pragma once

#include "storage/IZELLockBytes.h"
#include "utility/ComObjectRoot.h"

namespace ZEL {

class LockBytesBase : public IZELLockBytes, public CComObjectRoot {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ILockBytes) ||
            IsEqualIID(iid, KYR::IidOf<IZELLockBytes>())) {
            *object = static_cast<IZELLockBytes*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refCount_; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = --refCount_;
        if (left == 0) {
            refCount_ = DyingCount;
            delete this;
        }
        return left;
    }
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
