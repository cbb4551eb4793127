// A COM object class that adds interfaces to Base, a ComObject: the added interfaces share Base's count and
// fallback, and QueryInterface answers from Table, which names Base::Interfaces where the class offers
// what Base offers. Base's constructors serve.
#pragma once

#include "utility/ComObject.h"

namespace ZEL {

template <class Base, class Table, class... Added> class ComExtension : public Base, public Added... {
public:
    using Base::Base;
    using Interfaces = Table;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        return this->template AnswerQuery<Table>(this, iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return Base::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return Base::Release(); }

protected:
    ~ComExtension() override = default;
};

} // namespace ZEL
