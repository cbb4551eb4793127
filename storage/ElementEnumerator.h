// The enumerator of a storage's elements. It works on a copy of the table as it stood when it was made,
// and holds a reference on the storage.
#pragma once

#include "storage/ElementTable.h"
#include "utility/CIArray.h"

#include <objidl.h>

namespace ZEL {

template <class Item, class Interface, class Iterator> class IEnumImp;

template <> class IEnumImp<tagSTATSTG, IEnumSTATSTG, CIArrayIterator<Element>> : public IEnumSTATSTG {
public:
    // Copies the table's elements; the count starts at 0.
    IEnumImp(const ElementTable& table, IUnknown* storage);
    virtual ~IEnumImp();
    IEnumImp(const IEnumImp&) = delete;
    IEnumImp& operator=(const IEnumImp&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE Next(ULONG count, STATSTG* items, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
    HRESULT STDMETHODCALLTYPE Reset() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Clone(IEnumSTATSTG**) override { return E_NOTIMPL; }

private:
    CIArray<Element> snapshot_;
    CIArrayIterator<Element> position_;
    IUnknown* storage_;
    ULONG refCount_ = 0;
};

using ElementEnumerator = IEnumImp<tagSTATSTG, IEnumSTATSTG, CIArrayIterator<Element>>;

} // namespace ZEL
