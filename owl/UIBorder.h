// A 3D border drawn around a rectangle.
#pragma once

#include "owl/DC.h"
#include "owl/Geometry.h"

namespace OWL {

class TUIBorder {
public:
    // Border looks, by value.
    enum TStyle {
        None = 0,
        Plain = 1,     // a one-pixel frame in the window-frame colour
        Raised = 2,    // a thin raised edge
        Recessed = 3,  // a thin sunken edge
        Sunken = 4,    // a sunken edge, two pixels
        Grooved = 5,   // an etched groove
        ButtonUp = 6,  // a push button at rest
        ButtonDown = 7 // a push button while pushed
    };

    // flags: the BF_ edge flags; 0 stands for all four sides.
    TUIBorder(const TRect& frame, TStyle style, UINT flags = 0)
        : frame_(frame), style_(style), flags_(flags) {}

    // Draws the border and answers the rectangle inside it.
    TRect Paint(TDC& dc) const;

private:
    UINT Edge() const;
    UINT Flags() const { return flags_ ? flags_ : BF_RECT; }

    TRect frame_;
    TStyle style_;
    UINT flags_;
};

} // namespace OWL
