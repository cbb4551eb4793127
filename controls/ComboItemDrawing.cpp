/*
 * Draws the parts of an owner-drawn item with GDI: the separator borrows the context's pen and
 * puts the former one back, and the text routine paints background, text and focus rectangle in
 * that order because each lies over the one before.
 */
#include "controls/ComboItemDrawing.h"

namespace ZELControls {

void DrawSeparatorRule(OWL::TDC& dc, const OWL::TRect& item) {
    // An item from 20 to 37 gets its line at 20 + 17 / 2 = 28.
    int middle = item.top + (item.bottom - item.top) / 2;
    OWL::TPen pen(OWL::TColor::LtGray, 1, PS_SOLID);
    dc.SelectObject(pen);
    dc.MoveTo(item.left + 2, middle);
    dc.LineTo(item.right - 2, middle);
    dc.RestorePen();
}

void DrawItemText(OWL::TDC& dc, const OWL::TRect& rect, const wchar_t* prefix, const std::wstring& text,
                  bool selected, bool focusRect) {
    dc.SetBkColor(OWL::TColor::System(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    dc.SetTextColor(OWL::TColor::System(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // Without a string, ETO_OPAQUE just fills the rectangle with the background colour set above.
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    std::wstring shown = prefix + text;
    OWL::TRect textRect = rect;
    dc.DrawText(shown.c_str(), -1, textRect, DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    if (focusRect)
        DrawFocusRect(dc, &rect);
}

} // namespace ZELControls
