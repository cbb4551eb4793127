/*
 * Shows a small sign next to a field and explains it when the mouse reaches it. SetError stores
 * the title and text and shows or hides the window. Mouse moves and button presses then lead,
 * depending on the style, to a balloon at once or to a timer whose tick creates a text popup. The
 * tracking flag, the elapsed time and the popup flag carry the state between these messages, and
 * leaving the window resets it for the next hover.
 */
#include "controls/ErrorProvider.h"
#include "controls/BalloonHelp.h"
#include "controls/ButtonPopupOffset.h"
#include "controls/HoverTolerance.h"
#include "controls/LibraryModule.h"
#include "owl/MemoryDC.h"
#include "owl/WindowEvents.h"

using OWL::TPoint;
using OWL::TRect;

namespace ZELControls {

namespace {
constexpr int ErrorSignId = 206;
constexpr int InfoSignId = 207;
constexpr UINT_PTR PopupTimer = 1;
constexpr UINT PopupTick = 50;
constexpr int PopupLifetime = 5000;
constexpr unsigned BalloonOptions = 0x5E38;
// Each mask gathers bits that exclude one another; a normalised style has exactly one bit of
// either group.
constexpr unsigned SignGroup = ErrorProvider::ErrorSign | ErrorProvider::InfoSign;
constexpr unsigned PopGroup = ErrorProvider::PopBalloon | ErrorProvider::PopText | ErrorProvider::PopNothing;
} // namespace

DEFINE_RESPONSE_TABLE1(ErrorProvider, TStatic) = {
    EV_WM_PAINT,
    EV_WM_MOUSEMOVE,
    OWL_RESPONSE_ENTRY(WM_LBUTTONDOWN, 0, 0, (self_.EvButtonDown(), LRESULT(0))),
    OWL_RESPONSE_ENTRY(WM_MBUTTONDOWN, 0, 0, (self_.EvButtonDown(), LRESULT(0))),
    OWL_RESPONSE_ENTRY(WM_RBUTTONDOWN, 0, 0, (self_.EvButtonDown(), LRESULT(0))),
    EV_WM_MOUSELEAVE,
    EV_WM_TIMER,
    END_RESPONSE_TABLE,
};

ErrorProvider::ErrorProvider(OWL::TWindow* parent, int resourceId)
    : TStatic(parent, resourceId), style_(DefaultStyle), errorSign_(LibraryModule(), ErrorSignId),
      infoSign_(LibraryModule(), InfoSignId) {
    // The window is created hidden, so no sign appears before SetError asks for one.
    Attr.Style &= ~WS_VISIBLE;
}

ErrorProvider::ErrorProvider(OWL::TWindow* parent, int id, const TPoint& position, const OWL::TSize& size,
                             unsigned style)
    : TStatic(parent, id, L"", position.x, position.y, size.cx, size.cy), style_(style),
      errorSign_(LibraryModule(), ErrorSignId), infoSign_(LibraryModule(), InfoSignId) {
    Attr.Style &= ~WS_VISIBLE;
}

// The popup was given this object as its parent, so it goes before the rest of the object is taken
// down.
ErrorProvider::~ErrorProvider() {
    DestroyPopup();
}

// Reduces any mix of bits to one sign and one kind of popup. Info wins over error, and balloon
// over text over nothing; a style with no bit from either group becomes the error sign with a
// balloon.
unsigned ErrorProvider::NormalisedStyle(unsigned style) {
    if (style & InfoSign)
        style &= ~ErrorSign;
    else
        style |= ErrorSign;
    if (style & PopBalloon)
        style &= ~(PopText | PopNothing);
    else if (style & PopText)
        style &= ~PopNothing;
    else if (!(style & PopNothing))
        style |= PopBalloon;
    return style;
}

// A value with a single bit gives 0 for bit & (bit - 1): 4 & 3 is 0, but 6 & 5 is 4. Such a bit
// replaces its group; a combination, or a bit outside both groups, leaves the style alone.
unsigned ErrorProvider::WithStyleBit(unsigned style, unsigned bit) {
    if (bit & SignGroup && !(bit & (bit - 1)))
        return (style & ~SignGroup) | bit;
    if (bit & PopGroup && !(bit & (bit - 1)))
        return (style & ~PopGroup) | bit;
    return style;
}

void ErrorProvider::SetupWindow() {
    TStatic::SetupWindow();
    // Without SS_NOTIFY a static control lets the mouse through to the window beneath, and the
    // handlers here would get no mouse messages.
    TWindow::SetStyle(TWindow::GetStyle() | SS_NOTIFY);
    style_ = NormalisedStyle(style_);
    ShowWindow(SW_HIDE);
    // The sign keeps the bottom-left corner of the control.
    TRect rect = GetWindowRect();
    // GetWindowRect gives screen coordinates, but a child window is moved in its parent's client
    // coordinates.
    if (HWND parent = ::GetParent(GetHandle()))
        ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    const OWL::TSize sign = errorSign_.IsValid() ? errorSign_.Size() : OWL::TSize(12, 12);
    // A control from 100 down to 120 with a sign 12 pixels high ends up with its top at 108.
    MoveWindow(rect.left, rect.bottom - sign.cy, sign.cx, sign.cy, true);
}

// Before the window exists only the texts are kept; the show flag is not stored, so the sign needs
// another call once the window is there.
void ErrorProvider::SetError(bool show, const ZEL::String& title, const ZEL::String& text) {
    title_ = title;
    text_ = text;
    if (GetHandle())
        ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void ErrorProvider::SetStyle(unsigned bit) {
    style_ = WithStyleBit(style_, bit);
    if (GetHandle())
        Invalidate(true);
}

void ErrorProvider::Paint(OWL::TDC& dc, bool, TRect&) {
    const OWL::TBitmap& sign = (style_ & InfoSign) ? infoSign_ : errorSign_;
    if (!sign.IsValid())
        return;
    OWL::TMemoryDC memory(dc);
    memory.SelectObject(sign);
    const TRect target(0, 0, 12, 12);
    const TRect source(TPoint(0, 0), sign.Size());
    // The top-left pixel names the transparent colour, so a sign's bitmap needs its background
    // there. If the transparent copy fails, a plain one draws the sign with its background.
    if (!dc.TransparentBlt(target, memory, source, memory.GetPixel(0, 0)))
        dc.BitBlt(target, memory, TPoint(0, 0));
}

// Setting a timer that is already running starts its interval again, so while the mouse keeps
// moving the tick is put off and the popup waits until the mouse rests.
void ErrorProvider::StartPopupTimer() {
    if (!popupShown_ && !text_.IsEmpty())
        SetTimer(PopupTimer, PopupTick);
}

void ErrorProvider::EvMouseMove(UINT, const TPoint& point) {
    // A TME_LEAVE request ends with the one WM_MOUSELEAVE it brings, so the flag is cleared there
    // and the next move asks again.
    if (!tracking_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, GetHandle(), 0};
        TrackMouseEvent(&track);
        tracking_ = true;
    }
    if (style_ & PopBalloon) {
        // Another balloon needs a real move away from where the last one was opened, or each small
        // movement would create one.
        if (MovedBeyond(lastPop_, point, HoverTolerance)) {
            lastPop_ = point;
            ShowBalloon();
        }
    } else if (style_ & PopText) {
        StartPopupTimer();
    }
    DefaultProcessing();
}

void ErrorProvider::EvButtonDown() {
    if (style_ & PopBalloon)
        ShowBalloon();
    else if (style_ & PopText)
        StartPopupTimer();
}

void ErrorProvider::ShowBalloon() {
    auto* balloon = new WTL::CBalloonHelp;
    balloon->SetAnchorWindow(GetHandle());
    balloon->SetMouseTolerance(3);
    balloon->SetIconResource(32515);
    balloon->Reposition();
    // The balloon deletes itself when it closes, or at once when its window cannot be made.
    balloon->Create(GetHandle(), title_.c_str(), text_.c_str(), nullptr, BalloonOptions, nullptr, 0,
                    WTL::CBalloonHelp::DefaultLayout);
}

void ErrorProvider::EvTimer(UINT) {
    if (text_.IsEmpty())
        return;
    elapsed_ += PopupTick;
    // At 50 ms a tick, the hundredth tick gives exactly 5000 and tick 101 closes the popup. The
    // popup flag stays set, so it does not come back until the mouse has left.
    if (elapsed_ > PopupLifetime) {
        KillTimer(PopupTimer);
        elapsed_ = 0;
        DestroyPopup();
        return;
    }
    // The first tick already meets the time condition; the flag keeps later ticks from making the
    // popup again while they count its lifetime.
    if (elapsed_ >= int(PopupTick) && (style_ & PopText) && !popupShown_) {
        popupShown_ = true;
        POINT cursor{};
        GetCursorPos(&cursor);
        popup_ = std::make_unique<ZEL::Popup>(TPoint(cursor) + ButtonPopupOffset, this, text_);
    }
}

LRESULT ErrorProvider::EvMouseLeave() {
    if (style_ & PopText) {
        KillTimer(PopupTimer);
        DestroyPopup();
        popupShown_ = false;
    }
    // The next hover counts its time from its own start.
    elapsed_ = 0;
    tracking_ = false;
    return 0;
}

void ErrorProvider::DestroyPopup() {
    popup_.reset();
}

} // namespace ZELControls
