// The out-value of a COM getter.
#pragma once

#include <windows.h>

#include <type_traits>

// Stores value, as the type of *out, in *out; E_POINTER for a null out.
template <class T> HRESULT HandOutValue(std::type_identity_t<T> value, T* out) {
    if (!out)
        return E_POINTER;
    *out = value;
    return S_OK;
}
