/*
 * Keeps a value within a range and paints it as a bar. The setters change the state and request a
 * repaint; Paint derives the bar's width from the current state.
 */
#include "owl/Gauge.h"
#include "owl/UIBorder.h"
#include "owl/WindowEvents.h"

#include <algorithm>

namespace OWL {

// Erasing is answered as done because Paint covers the whole client area, which avoids flicker.
DEFINE_RESPONSE_TABLE1(TGauge, TControl) = {
    EV_WM_PAINT,
    OWL_RESPONSE_ENTRY(WM_ERASEBKGND, 0, 0, LRESULT(1)),
    END_RESPONSE_TABLE,
};

TGauge::TGauge(TWindow* parent, const wchar_t* title, int id, int x, int y, int w, int h, TModule* module)
    : TControl(parent, id, title, x, y, w, h, module) {
    Attr.Style &= ~WS_TABSTOP;
}

TGauge::TGauge(TWindow* parent, int resourceId, TModule* module) : TControl(parent, resourceId, module) {}

void TGauge::SetRange(int minimum, int maximum) {
    min_ = minimum;
    // A maximum below the minimum collapses the range to one value. The clamp below needs ordered
    // bounds.
    max_ = std::max(minimum, maximum);
    value_ = std::clamp(value_, min_, max_);
    if (Handle)
        Invalidate(false);
}

void TGauge::SetValue(int value) {
    value = std::clamp(value, min_, max_);
    // The same value draws the same bar: a status panel sets it every second.
    if (value == value_)
        return;
    value_ = value;
    // The bar is drawn from the value when it is painted.
    InvalidateUnlessAsked(false);
}

void TGauge::Paint(TDC& dc, bool, TRect&) {
    TRect client = GetClientRect();
    dc.FillSolidRect(client, TColor::Sys3dFace());
    TRect inside = TUIBorder(client, TUIBorder::Recessed).Paint(dc);
    // An empty range draws just the trough and keeps the divisor below from being zero.
    if (max_ > min_ && !inside.IsEmpty()) {
        TRect bar = inside;
        // MulDiv multiplies in 64 bits and rounds. With a width of 200 and a range of 0 to 100, a
        // value of 25 gives 50 pixels.
        bar.right = bar.left + MulDiv(inside.Width(), value_ - min_, max_ - min_);
        if (!bar.IsEmpty())
            dc.FillSolidRect(bar, color_);
    }
}

} // namespace OWL
