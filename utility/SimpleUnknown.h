// A minimal COM root for one interface: the reference count, QueryInterface for IUnknown and the
// interface, and a virtual destructor through which the last Release deletes the object.
#pragma once

#include "framework/interfaces/Guid.h"

#include <windows.h>

template <class I, LONG InitialCount> class SimpleUnknownImp1 : public I {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object)
            return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, KYR::IidOf<I>())) {
            *object = static_cast<I*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
    ULONG STDMETHODCALLTYPE Release() override {
        LONG left = InterlockedDecrement(&refs_);
        if (left == 0) {
            // Releases made while the object dies find this count and leave it alone.
            refs_ = DyingCount;
            delete this;
        }
        return left;
    }

    virtual ~SimpleUnknownImp1() = default;

protected:
    SimpleUnknownImp1() = default;
    SimpleUnknownImp1(const SimpleUnknownImp1&) = delete;
    SimpleUnknownImp1& operator=(const SimpleUnknownImp1&) = delete;

    LONG RefCount() const { return refs_; }

private:
    static constexpr LONG DyingCount = static_cast<LONG>(0xC0000001);

    LONG refs_ = InitialCount;
};
