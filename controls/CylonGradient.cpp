/*
 * Splits a horizontal span into solid bands that together look like a gradient. The channel with
 * the largest difference sets the number of bands, so it changes by one from band to band while
 * the others move by fractions that are cut to whole values.
 */
#include "controls/CylonGradient.h"

#include <algorithm>
#include <cstdlib>

namespace ZELControls {

std::vector<GradientBand> GradientBands(int left, int width, COLORREF leftColour, COLORREF rightColour) {
    const int from[3] = {GetRValue(leftColour), GetGValue(leftColour), GetBValue(leftColour)};
    const int to[3] = {GetRValue(rightColour), GetGValue(rightColour), GetBValue(rightColour)};
    int difference[3];
    int steps = 0;
    for (int c = 0; c < 3; ++c) {
        difference[c] = to[c] - from[c];
        steps = std::max(steps, std::abs(difference[c]));
    }
    std::vector<GradientBand> bands;
    // From RGB(0, 0, 0) to RGB(4, 2, 0) over 10 pixels there are four bands with edges at 0, 2, 5,
    // 7 and 10, and the third has the colour (2, 1, 0).
    for (int i = 0; i < steps; ++i) {
        // Both edges come from the whole width, so a band ends where the next begins and rounding
        // leaves no gap. With fewer pixels than steps some bands are empty.
        const int bandLeft = left + int(double(i) * width / steps);
        const int bandRight = left + int(double(i + 1) * width / steps);
        if (bandRight > left + width)
            break;
        int value[3];
        for (int c = 0; c < 3; ++c)
            value[c] = int(from[c] + i * (double(difference[c]) / steps));
        bands.push_back({bandLeft, bandRight, RGB(value[0], value[1], value[2])});
    }
    return bands;
}

} // namespace ZELControls
