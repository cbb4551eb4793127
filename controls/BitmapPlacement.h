// Where a bitmap window draws its bitmap: the part of the bitmap and the place in the window.
#pragma once

#include "owl/Geometry.h"

namespace ZELControls {

struct BitmapPlacement {
    OWL::TRect source;      // in the bitmap
    OWL::TRect destination; // in the window's client area
};

// Layout modes as BitmapWindow numbers them. Along an axis where the bitmap is larger than the window,
// the bottom mode shows the bitmap's end (vertically) and the centre mode its middle; where it is
// smaller, the picture moves down (bottom) or to the middle (centre) at its own size. Stretch copies the
// whole bitmap onto the whole window; any other mode copies it 1:1 from the top-left corner.
BitmapPlacement PlaceBitmap(int layoutMode, const OWL::TSize& bitmap, const OWL::TSize& window);

} // namespace ZELControls
