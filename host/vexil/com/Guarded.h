// Nothing throws across a COM method: the host's methods that may throw run their body through Guarded.
#pragma once

#include <windows.h>

#include <new>

template <class F> HRESULT Guarded(F&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}
