/*
 * Answers the host's questions about a class object from values fixed at construction, and counts
 * references to it. The count destroys the object only when its lifetime is Counted.
 */
#include "schedule/NamedClassObject.h"

namespace VexilHorolan {

NamedClassObject::NamedClassObject(const wchar_t* name, const GUID& clsid, ULONG messageClassId,
                                   Lifetime lifetime)
    : name_(name), clsid_(clsid), messageClassId_(messageClassId), lifetime_(lifetime) {}

HRESULT STDMETHODCALLTYPE NamedClassObject::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == KYR::IidOf<IKYRClassObject>()) {
        *object = static_cast<IKYRClassObject*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE NamedClassObject::AddRef() {
    return InterlockedIncrement(&references_);
}

ULONG STDMETHODCALLTYPE NamedClassObject::Release() {
    // Kept in a local because the object may be gone by the time the count is returned.
    LONG count = InterlockedDecrement(&references_);
    if (count == 0 && lifetime_ == Lifetime::Counted) {
        // Moves the count far from zero, so an AddRef and Release pair during destruction cannot
        // reach zero again and delete twice.
        references_ = static_cast<LONG>(0xC0000001);
        delete this;
    }
    return static_cast<ULONG>(count);
}

HRESULT STDMETHODCALLTYPE NamedClassObject::GetMessageClassId(ULONG* id) {
    if (!id)
        return E_POINTER;
    *id = messageClassId_;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE NamedClassObject::GetClassID(GUID* clsid) {
    if (!clsid)
        return E_POINTER;
    *clsid = clsid_;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE NamedClassObject::GetName(BSTR* name) {
    if (!name)
        return E_POINTER;
    // The caller's old string is freed, so the variable must hold null or a valid BSTR on entry.
    if (*name)
        SysFreeString(*name);
    *name = name_.empty() ? nullptr : SysAllocStringLen(name_.data(), static_cast<UINT>(name_.size()));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE NamedClassObject::IsClassID(const GUID* clsid) {
    // A null pointer counts as no match, not as an error.
    return clsid && *clsid == clsid_ ? S_OK : S_FALSE;
}

} // namespace VexilHorolan
