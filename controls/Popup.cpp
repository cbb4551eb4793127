/*
 * Measures a text, creates a disabled popup window of that size and moves it to suit the monitor's
 * work area. The constructor does it all: font and position must be ready before measuring and
 * Create, since SetupWindow places the window from position_ and the sizes in Attr. Painting uses
 * the same font and word wrapping as measuring, on which the fit of the text depends.
 */
#include "controls/Popup.h"
#include "controls/ApplicationVisible.h"
#include "owl/GadgetWindowFont.h"
#include "owl/WindowDCs.h"
#include "owl/WindowEvents.h"

#include <algorithm>

using OWL::TPoint;
using OWL::TRect;
using OWL::TSize;

namespace ZEL {

namespace {
constexpr int MeasureWidth = 300;

TSize MeasureText(const String& text, const OWL::TFont& font) {
    OWL::TScreenDC screen;
    if (!screen.GetHandle())
        return {};
    screen.SelectObject(font);
    TRect rect(0, 0, MeasureWidth, 0);
    // DT_CALCRECT draws nothing and fits the rectangle to the wrapped text, so a short text gives
    // a width below 300.
    screen.DrawText(text.c_str(), -1, rect, DT_CALCRECT | DT_WORDBREAK);
    return rect.Size();
}
} // namespace

DEFINE_RESPONSE_TABLE1(Popup, TWindow) = {
    EV_WM_PAINT,
    OWL_RESPONSE_ENTRY(WM_ERASEBKGND, 0, 0, self_.EvEraseBackground(wParam)),
    END_RESPONSE_TABLE,
};

Popup::Popup(const TPoint& position, OWL::TWindow* parent, const String& text)
    : TWindow(parent), text_(text), font_(std::make_unique<OWL::TGadgetWindowFont>()),
      position_(position.OffsetBy(2, 2)) {
    const TSize size = MeasureText(text_, *font_);
    Attr.Style = WS_POPUP | WS_DISABLED | WS_BORDER;
    Attr.X = position_.x;
    Attr.Y = position_.y;
    // Of the 5 extra pixels 2 go to the border and 1 to the left inset used in Paint; the 2 in
    // height are the border. A text of 80 by 13 gives a window of 85 by 15.
    Attr.W = size.cx + 5;
    Attr.H = size.cy + 2;
    Create();
}

Popup::~Popup() {
    if (GetHandle())
        ::DestroyWindow(GetHandle());
}

bool Popup::Create() {
    const bool created = TWindow::Create();
    if (created && IsApplicationVisible())
        ShowWindow(SW_SHOWNOACTIVATE);
    return created;
}

TPoint Popup::PlaceInWorkArea(const TPoint& position, const TSize& size, const TRect& workArea) {
    // With the right edge at 1920 and a width of 200, an x of 1800 becomes 1710. With the bottom
    // at 1040 and a height of 20, a y of 1030 would end at 1050, so it becomes 1007.
    TPoint place(std::min<int>(position.x, workArea.right - size.cx - 10), position.y);
    if (position.y + size.cy > workArea.bottom)
        place.y = position.y - size.cy - 3;
    return place;
}

void Popup::SetupWindow() {
    TWindow::SetupWindow();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromPoint(position_, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const TSize size(Attr.W, Attr.H);
    const TPoint place = PlaceInWorkArea(position_, size, monitor.rcWork);
    SetWindowPos(nullptr, place.x, place.y, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

LRESULT Popup::EvEraseBackground(WPARAM dc) {
    OWL::TDC target(reinterpret_cast<HDC>(dc));
    target.FillSolidRect(GetClientRect(), Background);
    // A nonzero answer tells Windows that the background is already erased.
    return 1;
}

void Popup::Paint(OWL::TDC& dc, bool, TRect&) {
    dc.SelectObject(*font_);
    dc.SetBkColor(Background);
    dc.SetTextColor(OWL::TColor::Black);
    ::SetTextAlign(dc, TA_LEFT | TA_TOP);
    TRect rect = GetClientRect().OffsetBy(1, 0);
    dc.DrawText(text_.c_str(), -1, rect, DT_WORDBREAK);
    dc.RestoreFont();
}

} // namespace ZEL
