// Painting of the balloon: the frame, the header and the content, with the visual style where it is in
// use and works, and with plain GDI otherwise.
#include "controls/BalloonHelp.h"
#include "controls/UxThemeDLL.h"

#include <vsstyle.h>

using OWL::TPoint;
using OWL::TRect;
using ZELLinkingUtils::UxThemeDLL;

namespace WTL {

namespace {

// Maps a channel from 0..255 onto 170..255, so the sum still fits in a byte: 0 gives 170, 225
// gives 75 + 170 = 245 and 255 stays 255.
COLORREF Light(COLORREF background) {
    return RGB(GetRValue(background) / 3 + 170, GetGValue(background) / 3 + 170,
               GetBValue(background) / 3 + 170);
}

// Mixes one part foreground with two parts background in each channel. Every third is cut to a
// whole number before the sum, so the largest result is 85 + 2 * 85 = 255; a 0 foreground on a 255
// background gives 170.
COLORREF Dark(COLORREF foreground, COLORREF background) {
    auto mix = [](int f, int b) { return f / 3 + 2 * (b / 3); };
    return RGB(mix(GetRValue(foreground), GetRValue(background)),
               mix(GetGValue(foreground), GetGValue(background)),
               mix(GetBValue(foreground), GetBValue(background)));
}

void FillWith(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void FrameWith(HDC dc, HRGN region, COLORREF colour, int width) {
    HBRUSH brush = CreateSolidBrush(colour);
    FrameRgn(dc, region, brush, width, width);
    DeleteObject(brush);
}

} // namespace

// The result is in client coordinates, flush with the client area's top right corner;
// TrackCloseButton both tests the pointer against it and repaints inside it.
TRect CBalloonHelp::CloseButtonHitRect() const {
    RECT client{};
    GetClientRect(&client);
    return TRect(client.right - closeButtonSize_.cx, 0, client.right, closeButtonSize_.cy);
}

void CBalloonHelp::PaintCloseButton(HDC dc, const TRect& button, UINT state) {
    RECT rect = button;
    DrawFrameControl(dc, &rect, DFC_CAPTION, DFCS_CAPTIONCLOSE | state);
}

void CBalloonHelp::TrackCloseButton(const TPoint& clientPoint) {
    TRect button = CloseButtonHitRect();
    // Bit 0x0200 is DFCS_PUSHED and marks a press in progress. The last statement carries it over
    // even while the pointer is off the button, so that the button looks pushed again when the
    // pointer comes back.
    bool pressed = closeButtonState_ & 0x0200;
    UINT state = DFCS_FLAT;
    if (button.Contains(clientPoint)) {
        state = DFCS_HOT | (pressed ? DFCS_PUSHED : 0);
        // Setting a timer whose id is already in use replaces it, so repeated calls restart the
        // 100 ms instead of piling up timers.
        SetTimer(2, 100);
    }
    // With the press bit set and the pointer on the button, the new state contains 0x0200 and the
    // masked old one does not, so the two differ and the button is drawn again.
    if (state != (closeButtonState_ & ~0x0200u)) {
        HDC dc = GetDC();
        PaintCloseButton(dc, button, state);
        ReleaseDC(dc);
    }
    closeButtonState_ = state | (closeButtonState_ & 0x0200);
}

// The caller's excludeClient matters only to the GDI drawing; the styled drawing covers the client
// area in either case.
void CBalloonHelp::PaintFrame(HDC dc, bool excludeClient) {
    RECT window{};
    GetWindowRect(&window);
    TRect local(TPoint(), TRect(window).Size());
    TRect client = ClientInWindow();

    if (IsVistaThemed() && theme_) {
        if (!themedGeometry_)
            Reposition();
        // The styled body also lies under the client area, whose painting then draws only the header and
        // the content on it.
        HTHEME theme = theme_->Get();
        // PaintClient and OnPaint read this flag to learn whether the styled body lies under the
        // client area. Body and stem must both succeed; if only the stem fails, the GDI code below
        // paints the whole frame instead.
        themedBody_ =
            theme && themedGeometry_ &&
            SUCCEEDED(UxThemeDLL::DrawThemeBackground(theme, dc, TTP_BALLOON, 1, &themedGeometry_->body)) &&
            SUCCEEDED(UxThemeDLL::DrawThemeBackground(theme, dc, TTP_BALLOONSTEM,
                                                      BalloonLayout::StemState(themedGeometry_->quadrant),
                                                      &themedGeometry_->stem));
        if (themedBody_)
            return;
    }
    themedBody_ = false;

    // The frame is composed in a bitmap of the window's size and copied in one go, so that its
    // layers do not flicker on the screen.
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bits = CreateCompatibleBitmap(dc, local.Width(), local.Height());
    HGDIOBJ old = SelectObject(memory, bits);
    COLORREF background = Background(), foreground = Foreground();
    FillWith(memory, local, background);
    // GetWindowRgn copies into a region that must already exist, hence the empty one. It reports
    // ERROR for a window without a region, and then the full window rectangle takes its place.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(m_hWnd, region) == ERROR)
        SetRectRgn(region, local.left, local.top, local.right, local.bottom);
    FrameWith(memory, region, foreground, 1);
    if (options_ & ShowInnerShadow) {
        OffsetRgn(region, 1, 1);
        FrameWith(memory, region, Light(background), 2);
        OffsetRgn(region, -2, -2);
        FrameWith(memory, region, Dark(foreground, background), 2);
        OffsetRgn(region, 1, 1);
    }
    DeleteObject(region);
    // Cutting out the client area keeps the copy from wiping what the client painting drew;
    // restoring the saved state gives the caller's clipping back.
    int saved = SaveDC(dc);
    if (excludeClient)
        ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    BitBlt(dc, 0, 0, local.Width(), local.Height(), memory, 0, 0, SRCCOPY);
    RestoreDC(dc, saved);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(memory, old);
    DeleteObject(bits);
    DeleteDC(memory);
}

void CBalloonHelp::PaintHeader(HDC dc, const TRect& client) {
    BalloonLayout::Header header = BalloonLayout::PlaceHeader(MeasureHeaderParts(dc), client);
    // A null theme sends each text and the close button to plain drawing. With a theme, each falls
    // back on its own, so one failed call does not cost the others their style.
    HTHEME theme = IsXPThemed() && theme_ ? theme_->Get() : nullptr;
    COLORREF background = Background();

    if (icon_) {
        ImageList_SetBkColor(icon_, background);
        ImageList_Draw(icon_, 0, dc, header.icon.left, header.icon.top, ILD_NORMAL);
    }
    if (options_ & ShowCloseButton) {
        if (!theme || FAILED(UxThemeDLL::DrawThemeBackground(theme, dc, TTP_CLOSE, 1, &header.closeButton)))
            PaintCloseButton(dc, header.closeButton, DFCS_FLAT);
    }
    // Takes at most 254 characters and the terminator; a longer window text is cut.
    wchar_t title[255] = {};
    ::GetWindowTextW(m_hWnd, title, 255);
    if (title[0]) {
        if (!theme || FAILED(UxThemeDLL::DrawThemeText(theme, dc, TTP_BALLOONTITLE, 0, title, TitleFormat(),
                                                       &header.title))) {
            HGDIOBJ old = SelectObject(dc, titleFont_);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, Foreground());
            DrawTextW(dc, title, -1, &header.title, TitleFormat());
            SelectObject(dc, old);
        }
    }

    if (content_.IsEmpty())
        return;
    // The content takes all the height left under the header: with the client's top at 0 and a
    // header 20 high, it starts at 28.
    TRect text(client.left, client.top + header.size.cy + BalloonLayout::Gap, client.right, client.bottom);
    if (!theme || FAILED(UxThemeDLL::DrawThemeText(theme, dc, TTP_BALLOON, 1, content_.c_str(),
                                                   ContentFormat(), &text))) {
        HGDIOBJ old = SelectObject(dc, contentFont_);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, Foreground());
        DrawTextW(dc, content_.c_str(), -1, &text, ContentFormat());
        SelectObject(dc, old);
    }
}

void CBalloonHelp::PaintClient(HDC dc, bool erase) {
    RECT client{};
    GetClientRect(&client);
    // Filling would cover the styled body that PaintFrame has already drawn under the client area.
    if (erase && !(IsVistaThemed() && themedBody_))
        FillWith(dc, client, Background());
    PaintHeader(dc, client);
}

LRESULT CBalloonHelp::OnPaint(UINT, WPARAM wParam, LPARAM, BOOL&) {
    // A caller that passes its own DC gets the client area drawn straight into it, without
    // BeginPaint, which would act on the window's update region.
    if (wParam) {
        PaintClient(reinterpret_cast<HDC>(wParam), true);
        return 0;
    }
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(m_hWnd, &paint);
    // The styled body exists only in the window itself, so header and content are drawn directly
    // over it; a fresh memory bitmap would not contain it.
    if (IsVistaThemed() && themedBody_) {
        PaintClient(dc, true);
    } else {
        RECT clip{};
        GetClipBox(dc, &clip);
        TRect box(clip);
        HDC memory = CreateCompatibleDC(dc);
        // An empty clip box would ask for a bitmap of no size, so each side is at least 1.
        HBITMAP bits = CreateCompatibleBitmap(dc, std::max(1, box.Width()), std::max(1, box.Height()));
        HGDIOBJ old = SelectObject(memory, bits);
        // Shifts client coordinates so that the clip box's corner lands on the bitmap's origin:
        // for a box at (30, 10), client point (30, 10) is drawn at (0, 0). The shift is undone
        // before the copy, which reads from (0, 0).
        SetViewportOrgEx(memory, -box.left, -box.top, nullptr);
        PaintClient(memory, true);
        SetViewportOrgEx(memory, 0, 0, nullptr);
        BitBlt(dc, box.left, box.top, box.Width(), box.Height(), memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteObject(bits);
        DeleteDC(memory);
    }
    EndPaint(m_hWnd, &paint);
    return 0;
}

LRESULT CBalloonHelp::OnNcPaint(UINT, WPARAM, LPARAM, BOOL&) {
    HDC dc = GetWindowDC();
    PaintFrame(dc, true);
    ReleaseDC(dc);
    return 0;
}

LRESULT CBalloonHelp::OnPrint(UINT, WPARAM wParam, LPARAM lParam, BOOL&) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    // Must come before the client part, because without the exclusion the frame covers the client
    // area as well.
    if (lParam & PRF_NONCLIENT)
        PaintFrame(dc, false);
    if (lParam & (PRF_CLIENT | PRF_ERASEBKGND)) {
        TPoint origin = ClientInWindow().TopLeft();
        POINT previous{};
        // The DC's origin stands for the window's corner, while the client painting counts from
        // the client area's corner; the previous origin is put back afterwards.
        OffsetViewportOrgEx(dc, origin.x, origin.y, &previous);
        if (lParam & PRF_CLIENT) {
            PaintClient(dc, true);
        } else {
            RECT client{};
            GetClientRect(&client);
            FillWith(dc, client, Background());
        }
        SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
    }
    return 0;
}

} // namespace WTL
