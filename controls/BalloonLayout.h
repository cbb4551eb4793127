// The geometry of a balloon: where it goes beside its anchor, its stem, its frame and its header.
//
// All of it is computed from sizes and the work area, so that the rules can be checked without a window.
#pragma once

#include "owl/Geometry.h"

namespace BalloonLayout {

inline constexpr int Margin = 8;      // between the window edge and the client area
inline constexpr int StemHeight = 20; // the stem's band above or below the body
inline constexpr int StemWidth = 20;
inline constexpr int Gap = 8; // between icon, title and close button, and below the header
inline constexpr int CornerEllipse = 24;

// 0: upper right, 1: upper left, 2: lower left, 3: lower right of the work area; a point on a middle
// line counts as lower or right.
int Quadrant(const OWL::TPoint& anchor, const OWL::TRect& workArea);
inline bool StemAbove(int quadrant) {
    return quadrant == 0 || quadrant == 1;
}

struct Stem {
    OWL::TPoint points[3]; // points[1] is the tip
    OWL::TRect body;
};
// The stem triangle and the body rectangle of a window of W by H in window coordinates.
Stem StemFor(int quadrant, int width, int height);

struct Position {
    int x;
    int y;
    int tipX; // the tip after the horizontal shift, so that it still points at the anchor
};
// The window's place for the tip at the anchor, kept inside the work area (the stem's band may stay out).
Position PositionFor(const OWL::TPoint& anchor, const OWL::TPoint& tip, int width, int height,
                     const OWL::TRect& workArea);

// The client rectangle of a window rectangle: the margin on every side and the stem's band on its side.
OWL::TRect ClientRect(const OWL::TRect& window, int quadrant);

// The stem part's state in the visual style for a quadrant.
int StemState(int quadrant);
struct ThemedGeometry {
    OWL::TRect stem;
    OWL::TRect body;
    int quadrant;
};
// The themed stem and body in window coordinates, for a stem part of the given size.
ThemedGeometry ThemedGeometryFor(int quadrant, const OWL::TPoint& tip, const OWL::TSize& stemSize, int width,
                                 int height);

// The header: icon, close button and title side by side.
struct HeaderParts {
    unsigned layout;        // the balloon's layout bits
    OWL::TSize icon;        // empty: no icon
    OWL::TSize closeButton; // empty: no close button
    OWL::TSize title;       // empty: no title
};
struct Header {
    OWL::TRect icon;
    OWL::TRect closeButton;
    OWL::TRect title; // the text area
    OWL::TSize size;
};
// Places the parts in the client rectangle.
Header PlaceHeader(const HeaderParts& parts, const OWL::TRect& client);

// The client size: the wider of header and content, their heights and the gap.
OWL::TSize ClientSize(const OWL::TSize& header, const OWL::TSize& content);

} // namespace BalloonLayout
