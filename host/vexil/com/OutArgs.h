// Filling the out-arguments of COM calls.
#pragma once

#include "framework/OutValue.h"

#include <windows.h>

#include <string>

// Stores object with a new reference in *out; E_POINTER for a null out, E_FAIL for a null object.
template <class I> HRESULT HandOut(I* object, I** out) {
    if (!out)
        return E_POINTER;
    *out = object;
    if (!object)
        return E_FAIL;
    object->AddRef();
    return S_OK;
}

// Stores a new BSTR in *out (what *out held is not freed: out-arguments carry nothing in); an empty text
// gives null.
inline HRESULT HandOutText(const std::wstring& text, BSTR* out) {
    if (!out)
        return E_POINTER;
    *out = text.empty() ? nullptr : SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return text.empty() || *out ? S_OK : E_OUTOFMEMORY;
}

inline VARIANT_BOOL VariantBool(bool value) {
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}
