// One part of a COM identity that is made of several C++ objects: a facet answers its own interfaces
// and leaves IUnknown to the identity that owns it, so every interface of the identity reaches every
// other and all share one reference count.
#pragma once

#include "framework/interfaces/Guid.h"

class Identity {
public:
    virtual HRESULT QueryIdentity(REFIID iid, void** object) = 0;
    virtual ULONG HoldIdentity() = 0;
    virtual ULONG DropIdentity() = 0;

protected:
    ~Identity() = default;
};

template <class... Interfaces> class Facet : public Interfaces... {
public:
    explicit Facet(Identity& owner) : owner_(owner) {}
    Facet(const Facet&) = delete;
    Facet& operator=(const Facet&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        return owner_.QueryIdentity(iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return owner_.HoldIdentity(); }
    ULONG STDMETHODCALLTYPE Release() override { return owner_.DropIdentity(); }

    // This facet's interface for iid, without a reference; null when it has none.
    void* Find(REFIID iid) {
        void* found = nullptr;
        ((found = found                             ? found
                  : iid == KYR::IidOf<Interfaces>() ? static_cast<Interfaces*>(this)
                                                    : nullptr),
         ...);
        return found;
    }

protected:
    ~Facet() = default;
    Identity& owner_;
};
