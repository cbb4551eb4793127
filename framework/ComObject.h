// Reference counting and QueryInterface for heap COM objects of the host and its framework library.
#pragma once

#include "framework/interfaces/Guid.h"

#include <tuple>

// So that an object may answer IUnknown alone.
KYR_DECLARE_IID(IUnknown, "00000000-0000-0000-C000-000000000046");

// A heap object of its own identity answering IUnknown and Interfaces (ids from KYR::IidOf); it deletes
// itself when the last reference goes. New objects start with one reference, the creator's.
template <class... Interfaces> class ComObject : public Interfaces... {
public:
    ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object)
            return E_POINTER;
        *object = iid == IID_IUnknown ? static_cast<IUnknown*>(static_cast<First*>(this)) : Find(iid);
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&references_));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        LONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

protected:
    virtual ~ComObject() = default;
    // False for an interface of the list that the object does not answer at the moment.
    virtual bool Offers(REFIID) { return true; }

private:
    using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;

    void* Find(REFIID iid) {
        void* found = nullptr;
        ((found = found                             ? found
                  : iid == KYR::IidOf<Interfaces>() ? static_cast<Interfaces*>(this)
                                                    : nullptr),
         ...);
        return found && Offers(iid) ? found : nullptr;
    }

    LONG references_ = 1;
};
