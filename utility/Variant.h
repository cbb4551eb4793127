// A VARIANT that clears itself.
#pragma once

#include <windows.h>
#include <oaidl.h>

namespace ZEL {

class Variant : public VARIANT {
public:
    Variant();
    // A copy of source; throws XZEL with the failing result when it cannot be copied.
    explicit Variant(const VARIANT& source);
    Variant(const Variant& source) : Variant(static_cast<const VARIANT&>(source)) {}
    Variant& operator=(const Variant&) = delete;
    ~Variant();
};

} // namespace ZEL
