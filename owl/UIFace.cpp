/*
 * Draws a text with a transparent background and puts the device context's text colour and
 * background mode back afterwards.
 */
#include "owl/UIFace.h"

namespace OWL {

bool TUIFace::Has3dEffects() {
    return GetSysColor(COLOR_3DHILIGHT) != GetSysColor(COLOR_3DSHADOW);
}

void TUIFace::Paint(TDC& dc, TState state) const {
    const int mode = dc.SetBkMode(TRANSPARENT);
    TRect rect = face_;
    if (state == Disabled) {
        // The highlight copy, one unit down and right, goes first so that the shadow text covers
        // it where they overlap.
        TRect raised = rect.OffsetBy(1, 1);
        const TColor old = dc.SetTextColor(TColor::System(COLOR_3DHILIGHT));
        dc.DrawText(text_.c_str(), -1, raised, format_);
        dc.SetTextColor(TColor::Sys3dShadow());
        dc.DrawText(text_.c_str(), -1, rect, format_);
        dc.SetTextColor(old);
    } else {
        const TColor old = dc.SetTextColor(TColor::SysBtnText());
        dc.DrawText(text_.c_str(), -1, rect, format_);
        dc.SetTextColor(old);
    }
    dc.SetBkMode(mode);
}

} // namespace OWL
