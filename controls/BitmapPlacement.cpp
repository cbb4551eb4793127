/*
 * Works out which part of a bitmap is copied and where it lands, treating width and height as two
 * independent axes that differ only in their shift rule.
 */
#include "controls/BitmapPlacement.h"

namespace ZELControls {

namespace {
// One axis: the source offset and extent, and the destination offset, for a shift rule (full or half).
struct Axis {
    int source;
    int extent;
    int destination;
};

// Divisor 0 means no shift, 1 the whole difference, 2 half of it. Bitmap 100 in window 60 with
// divisor 2 gives source 20, extent 60; bitmap 40 gives destination 10, extent 40.
Axis PlaceAxis(int bitmap, int window, int divisor) {
    int difference = bitmap - window;
    if (difference > 0)
        return {divisor ? difference / divisor : 0, window, 0};
    return {0, bitmap, divisor ? -difference / divisor : 0};
}
} // namespace

BitmapPlacement PlaceBitmap(int layoutMode, const OWL::TSize& bitmap, const OWL::TSize& window) {
    const OWL::TRect wholeBitmap(OWL::TPoint(), bitmap);
    switch (layoutMode) {
    case 1:
    case 2: {
        Axis x = PlaceAxis(bitmap.cx, window.cx, layoutMode == 2 ? 2 : 0);
        Axis y = PlaceAxis(bitmap.cy, window.cy, layoutMode == 2 ? 2 : 1);
        return {OWL::TRect(OWL::TPoint(x.source, y.source), OWL::TSize(x.extent, y.extent)),
                OWL::TRect(OWL::TPoint(x.destination, y.destination), OWL::TSize(x.extent, y.extent))};
    }
    case 3:
        return {wholeBitmap, OWL::TRect(OWL::TPoint(), window)};
    default:
        return {wholeBitmap, wholeBitmap};
    }
}

} // namespace ZELControls
