/*
 * Ties the contents of a VARIANT to a C++ lifetime through VariantInit, VariantCopy and
 * VariantClear.
 */
#include "utility/Variant.h"

#include "utility/XZEL.h"

#include <oleauto.h>

namespace ZEL {

Variant::Variant() : VARIANT() {
    VariantInit(this);
}

Variant::Variant(const VARIANT& source) : VARIANT() {
    // VariantCopy clears its destination first, so that must already be a valid VARIANT.
    VariantInit(this);
    const HRESULT result = VariantCopy(this, const_cast<VARIANT*>(&source));
    if (FAILED(result))
        throw XZEL(result);
}

Variant::~Variant() {
    VariantClear(this);
}

} // namespace ZEL
