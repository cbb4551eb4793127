// The library's range-check exception.
#pragma once

#include "utility/XZEL.h"

class XOutOfRange : public XZEL {
public:
    explicit XOutOfRange(HRESULT code) : XZEL(code), rangeCode_(static_cast<unsigned long>(code)) {}

    // Throws when value is above limit.
    static void CheckNotAbove(unsigned value, unsigned limit);
    // Throws when the two differ.
    static void CheckEqual(unsigned a, unsigned b);

    static constexpr HRESULT AboveLimitCode = static_cast<HRESULT>(0xA0048201);
    static constexpr HRESULT NotEqualCode = static_cast<HRESULT>(0xA0048202);

private:
    unsigned long rangeCode_;
};
