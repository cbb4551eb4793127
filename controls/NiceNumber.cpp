/*
 * Raises a positive number to 2, 5 or 10 times its power of ten, in place: 300 has power 100 and
 * mantissa 3, giving 500.
 */
#include "controls/NiceNumber.h"

#include <cmath>

double NiceNumber(double& v) {
    // Written as a negation so that NaN is caught too.
    if (!(v > 0) || !std::isfinite(v))
        return v;
    double power = std::pow(10.0, std::floor(std::log10(v)));
    long long mantissa = static_cast<long long>(v / power + 0.5);
    if (mantissa < 2)
        v = 2 * power;
    else if (mantissa < 5)
        v = 5 * power;
    else
        v = 10 * power;
    return v;
}
