// Hover help counts a mouse move only when it lands more than a tolerance away, in a straight line, from
// the last point that counted.
#pragma once

#include "owl/Geometry.h"

#include <cmath>

inline bool MovedBeyond(const OWL::TPoint& from, const OWL::TPoint& to, double tolerance) {
    const double dx = double(to.x) - double(from.x);
    const double dy = double(to.y) - double(from.y);
    return std::sqrt(dx * dx + dy * dy) > tolerance;
}

// The tolerance of the error marker, the time entry and the balloon check box.
inline constexpr double HoverTolerance = 3.0;
