// Nothing the library throws leaves a COM method: the library's exceptions become their codes, a failed
// allocation STG_E_INSUFFICIENTMEMORY and anything else E_FAIL.
#pragma once

#include "utility/XZEL.h"

#include <new>

namespace ZEL {

template <class Body> HRESULT Guarded(Body&& body) noexcept {
    try {
        return body();
    } catch (const XZEL& error) {
        HRESULT code = static_cast<HRESULT>(error.Code());
        return FAILED(code) ? code : E_FAIL;
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

} // namespace ZEL
