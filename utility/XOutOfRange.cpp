/*
 * Turns a failed unsigned comparison into an exception with its own code; a value equal to the
 * limit passes.
 */
#include "utility/XOutOfRange.h"

void XOutOfRange::CheckNotAbove(unsigned value, unsigned limit) {
    if (value > limit)
        throw XOutOfRange(AboveLimitCode);
}

void XOutOfRange::CheckEqual(unsigned a, unsigned b) {
    if (a != b)
        throw XOutOfRange(NotEqualCode);
}
