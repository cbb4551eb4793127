/*
 * Turns a border style into the matching system edge, draws it and returns the rectangle left
 * inside. Plain is drawn as a frame instead, and None draws nothing and returns the frame
 * unchanged.
 */
#include "owl/UIBorder.h"

namespace OWL {

UINT TUIBorder::Edge() const {
    switch (style_) {
    case Raised:
        return BDR_RAISEDINNER;
    case Recessed:
        return BDR_SUNKENOUTER;
    case Sunken:
    case ButtonDown:
        return EDGE_SUNKEN;
    case Grooved:
        return EDGE_ETCHED;
    case ButtonUp:
        return EDGE_RAISED;
    default:
        return 0;
    }
}

TRect TUIBorder::Paint(TDC& dc) const {
    TRect rect = frame_;
    if (style_ == Plain) {
        ::FrameRect(dc, &rect, GetSysColorBrush(COLOR_WINDOWFRAME));
        return rect.InflatedBy(-1, -1);
    }
    if (UINT edge = Edge())
        dc.DrawEdge(rect, edge, Flags() | BF_ADJUST);
    return rect;
}

} // namespace OWL
