// The colour bands of a horizontal gradient: one band per step of the channel that changes most.
#pragma once

#include <windows.h>

#include <vector>

namespace ZELControls {

struct GradientBand {
    int left;
    int right;
    COLORREF colour;
};

// Bands from left over width pixels, from the left colour to (one step short of) the right colour; none
// when both colours are equal.
std::vector<GradientBand> GradientBands(int left, int width, COLORREF leftColour, COLORREF rightColour);

} // namespace ZELControls
