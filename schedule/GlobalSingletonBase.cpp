/*
 * Answers questions about the singleton's identity from values stored by the constructor. The
 * class id is held by reference, so the GUID passed in must outlive the object. A null out pointer
 * gives E_POINTER, while IsClassID answers a null id with S_FALSE.
 */
#include "schedule/GlobalSingletonBase.h"

GlobalSingletonBase::GlobalSingletonBase(KYRId messageClass, const GUID& clsid, const wchar_t* name)
    : messageClassId(messageClass), classId(clsid), className(name), classDescription(name) {}

HRESULT STDMETHODCALLTYPE GlobalSingletonBase::GetMessageClassId(ULONG* id) {
    if (!id)
        return E_POINTER;
    *id = messageClassId;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE GlobalSingletonBase::GetClassID(GUID* clsid) {
    if (!clsid)
        return E_POINTER;
    *clsid = classId;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE GlobalSingletonBase::GetName(BSTR* name) {
    if (!name)
        return E_POINTER;
    // The caller must therefore set the variable to null or to a valid BSTR before the call.
    if (*name)
        SysFreeString(*name);
    *name = className.IsEmpty() ? nullptr
                                : SysAllocStringLen(className.c_str(), static_cast<UINT>(className.Length()));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE GlobalSingletonBase::IsClassID(const GUID* clsid) {
    return clsid && *clsid == classId ? S_OK : S_FALSE;
}
