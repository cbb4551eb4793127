// A COM object written once: it derives from Bases (its interfaces and the parts that carry them), counts
// its references as Lifetime says (ComLifetime.h) and answers QueryInterface from Table (InterfaceTable.h)
// with a reference. An id the table does not hold goes to QueryFallback: E_NOINTERFACE, unless the class
// hands such queries elsewhere (to its site). The root comes first, so that the object it deletes starts
// where the root does.
#pragma once

#include "utility/ComObjectRoot.h"
#include "utility/InterfaceTable.h"

namespace ZEL {

template <class Lifetime, class Table, class... Bases>
class ComObject : protected CComObjectRoot<Lifetime>, public Bases... {
public:
    using Interfaces = Table;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        return AnswerQuery<Table>(this, iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return this->InternalAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return this->InternalRelease(); }

protected:
    ComObject() = default;
    ~ComObject() override = default;

    // What a query for an id outside the table answers; *object is null on the way in.
    virtual HRESULT QueryFallback(REFIID, void**) { return E_NOINTERFACE; }
    // False for an id of the table that the object does not answer at the moment.
    virtual bool Offers(REFIID) { return true; }

    // Answers iid from the table T over object (this object, seen as a class that derives from more
    // interfaces), then from the fallback.
    template <class T, class Object> HRESULT AnswerQuery(Object* object, REFIID iid, void** result) {
        if (!result)
            return E_POINTER;
        *result = T::Find(object, iid);
        if (*result && !Offers(iid))
            *result = nullptr;
        if (!*result)
            return QueryFallback(iid, result);
        AddRef();
        return S_OK;
    }
};

// A heap object that answers each of Interfaces by its own id, the first also as IUnknown; it starts with
// one reference, its creator's.
template <class... Interfaces>
using HeapObject = ComObject<HeapLifetime<1>, InterfacesOf<Interfaces...>, Interfaces...>;

// An object of the process or of a frame that outlasts its callers, answering IUnknown and I: AddRef
// answers 2 and Release 1.
template <class I> using StaticObject = ComObject<StaticLifetime<2, 1>, InterfacesOf<I>, I>;

} // namespace ZEL
