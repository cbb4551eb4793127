// The out-value of a COM getter.
#pragma once

#include "utility/String.h"

#include <windows.h>

#include <type_traits>

// Stores value, as the type of *out, in *out; E_POINTER for a null out.
template <class T> HRESULT HandOutValue(std::type_identity_t<T> value, T* out) {
    if (!out)
        return E_POINTER;
    *out = value;
    return S_OK;
}

// Hands out the string's body with a reference for the caller; E_POINTER, and no reference taken, for a
// null out.
inline HRESULT HandOutString(const ZEL::String& value, ZEL::IZELString** out) {
    if (!out)
        return E_POINTER;
    *out = value.GetInterface();
    return S_OK;
}
