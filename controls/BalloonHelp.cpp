/*
 * Shows a popup balloon whose stem points at an anchor. Setters for text, fonts, colours, icon and
 * anchor store their value and call Reposition, which measures the content, chooses a quadrant,
 * moves the window and shapes its region; without a window it returns at once, so these can be
 * prepared before Create. Create makes the window, joins the hooks, starts the timer and shows it.
 * Hooks, timers and mouse clicks end in HideBalloon, which posts WM_CLOSE. OnDestroy then leaves
 * the hooks, and OnFinalMessage deletes the object if DeleteThisOnClose is set.
 */
#include "controls/BalloonHelp.h"
#include "controls/LibraryModule.h"
#include "controls/UxThemeDLL.h"

#include <olectl.h>
#include <shellapi.h>
#include <vsstyle.h>

#include <algorithm>

using OWL::TPoint;
using OWL::TRect;
using OWL::TSize;
using ZELLinkingUtils::UxThemeDLL;

namespace WTL {

namespace {

constexpr UINT_PTR CloseTimer = 1;
constexpr UINT_PTR HoverTimer = 2;
// Create joins the mouse hook only if one of the options in this mask is set.
constexpr unsigned MouseHookOptions = 0x03F8;
// Kept as a single bit of closeButtonState_, so that it can be set and cleared without touching
// the rest of the state.
constexpr UINT PressedBit = 0x0200;
constexpr DWORD FadeMilliseconds = 200;

// Set while one balloon follows a moved window, for the whole process.
bool followingMove;

// Fading needs the tooltip animation and fade settings, and AnimateWindow in User32.dll.
using AnimateWindowProc = BOOL(WINAPI*)(HWND, DWORD, DWORD);
// Returns null when either setting is off or the function is not found; the callers then show or
// hide the window without fading.
AnimateWindowProc Animator() {
    BOOL animation = FALSE, fade = FALSE;
    SystemParametersInfoW(SPI_GETTOOLTIPANIMATION, 0, &animation, 0);
    SystemParametersInfoW(SPI_GETTOOLTIPFADE, 0, &fade, 0);
    if (!animation || !fade)
        return nullptr;
    HMODULE user = GetModuleHandleW(L"User32.dll");
    return user ? reinterpret_cast<AnimateWindowProc>(
                      reinterpret_cast<void (*)()>(GetProcAddress(user, "AnimateWindow")))
                : nullptr;
}

// Maps a mouse message to the option that lets it close the balloon. Presses in a window's frame
// arrive as separate non-client messages and are treated like those in the client area.
bool ClosesOnButton(unsigned options, WPARAM message) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
        return options & CBalloonHelp::CloseOnLButtonDown;
    case WM_MBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        return options & CBalloonHelp::CloseOnMButtonDown;
    case WM_RBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        return options & CBalloonHelp::CloseOnRButtonDown;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        return options & CBalloonHelp::CloseOnLButtonUp;
    case WM_MBUTTONUP:
    case WM_NCMBUTTONUP:
        return options & CBalloonHelp::CloseOnMButtonUp;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP:
        return options & CBalloonHelp::CloseOnRButtonUp;
    default:
        return false;
    }
}

// Joins the triangle of the stem's three points with the rounded body. The caller owns the region
// returned.
HRGN ClassicRegion(const BalloonLayout::Stem& stem) {
    HRGN region = CreatePolygonRgn(stem.points, 3, ALTERNATE);
    HRGN body = CreateRoundRectRgn(stem.body.left, stem.body.top, stem.body.right, stem.body.bottom,
                                   BalloonLayout::CornerEllipse, BalloonLayout::CornerEllipse);
    CombineRgn(region, region, body, RGN_OR);
    DeleteObject(body);
    return region;
}

} // namespace

// The high bit marks an OLE colour as an index of a system colour. Foreground and Background
// translate it at each call, so a changed colour scheme is picked up.
CBalloonHelp::CBalloonHelp()
    : foreground_(0x80000000 | COLOR_INFOTEXT), background_(0x80000000 | COLOR_INFOBK) {}

CBalloonHelp::~CBalloonHelp() {
    try {
        // Leaving the hooks comes first, so that no event reaches an object being taken apart.
        BalloonHooks::LeaveAll(this);
        if (m_hWnd && ::IsWindow(m_hWnd)) {
            // Destroying the window leads to OnFinalMessage, which would delete this object a
            // second time if the option were still set.
            options_ &= ~DeleteThisOnClose;
            ::DestroyWindow(m_hWnd);
        }
    } catch (...) {
        // Nothing leaves a destructor.
    }
    if (icon_)
        ImageList_Destroy(icon_);
    themedGeometry_.reset();
    theme_.reset();
    if (regionCopy_)
        DeleteObject(regionCopy_);
    if (titleFont_)
        DeleteObject(titleFont_);
    if (contentFont_)
        DeleteObject(contentFont_);
}

COLORREF CBalloonHelp::Foreground() const {
    COLORREF colour = 0;
    OleTranslateColor(foreground_, nullptr, &colour);
    return colour;
}

COLORREF CBalloonHelp::Background() const {
    COLORREF colour = 0;
    OleTranslateColor(background_, nullptr, &colour);
    return colour;
}

UINT CBalloonHelp::TitleFormat() const {
    // DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
    UINT format = DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX;
    if (layout_ & TitleCenter)
        format |= DT_CENTER;
    if (layout_ & TitleRight)
        format |= DT_RIGHT;
    return format;
}

UINT CBalloonHelp::ContentFormat() const {
    UINT format = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;
    if (layout_ & ContentCenter)
        format |= DT_CENTER;
    if (layout_ & ContentRight)
        format |= DT_RIGHT;
    return format;
}

// Makes the window, or takes the new texts and options for one that exists already. A null anchor
// keeps the one set before. After FALSE with DeleteThisOnClose set, the object is gone and the
// caller must not touch it.
BOOL CBalloonHelp::Create(HWND parent, const wchar_t* title, const wchar_t* content, const POINT* anchor,
                          unsigned options, const wchar_t* url, unsigned timeout, unsigned layout) {
    content_ = content ? content : L"";
    options_ = options;
    layout_ = layout;
    url_ = url ? url : L"";
    timeout_ = timeout;
    closing_ = false;
    // A given point is fixed, so tracking of a window ends here.
    if (anchor) {
        anchorPoint_ = *anchor;
        trackedWindow_ = nullptr;
        anchorOffset_ = {};
    }
    // Fonts set by the caller beforehand are kept. The stock font belongs to the system, and
    // DeleteObject on it does no harm.
    if (!contentFont_)
        contentFont_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    // The title font is the content font in bold, so the content font has to be chosen first.
    if (!titleFont_) {
        LOGFONTW description{};
        GetObjectW(contentFont_, sizeof description, &description);
        description.lfWeight = FW_BOLD;
        titleFont_ = CreateFontIndirectW(&description);
    }
    if (!m_hWnd) {
        // The topmost style is chosen only when the window is made; a later Create on the same
        // window does not change it.
        DWORD exStyle = WS_EX_TOOLWINDOW | ((options_ & ShowTopMost) ? WS_EX_TOPMOST : 0);
        if (!CWindowImpl::Create(parent, RECT{}, title ? title : L"", WS_POPUP, exStyle)) {
            if (options_ & DeleteThisOnClose)
                delete this;
            return FALSE;
        }
    } else {
        ::SetWindowTextW(m_hWnd, title ? title : L"");
    }
    // The theme data is needed by the measuring in Reposition, so it comes before it.
    theme_ = std::make_unique<ThemeData>(m_hWnd, L"TOOLTIP");
    Reposition();
    // CloseOnMouseMove measures from this position, which must be known before the mouse hook can
    // deliver an event.
    GetCursorPos(&mouseOrigin_);
    if (options_ & MouseHookOptions)
        BalloonHooks::Join(this, BalloonHooks::Mouse);
    if (options_ & CloseOnKeyPress)
        BalloonHooks::Join(this, BalloonHooks::Keyboard);
    if (timeout_ > 0)
        SetTimer(CloseTimer, timeout_);
    // With NoShow the window is complete and placed but stays hidden until ShowBalloon is called.
    if (!(options_ & NoShow)) {
        ShowBalloon();
        UpdateWindow();
    }
    return TRUE;
}

// Fades the window in, or shows it plainly when fading is off, unavailable or fails. SW_SHOWNA
// leaves the activation with the window the user works in.
void CBalloonHelp::ShowBalloon() {
    AnimateWindowProc animate = (options_ & DisableFadeIn) ? nullptr : Animator();
    if (!animate || !animate(m_hWnd, FadeMilliseconds, AW_BLEND))
        ShowWindow(SW_SHOWNA);
}

void CBalloonHelp::HideBalloon() {
    // Several hooks and timers can ask for closing while the balloon fades out or the posted
    // message waits; closing_ lets only the first through, until Create resets it.
    if (!m_hWnd || closing_)
        return;
    closing_ = true;
    if (!(options_ & DisableFadeOut))
        if (AnimateWindowProc animate = Animator())
            animate(m_hWnd, FadeMilliseconds, AW_BLEND | AW_HIDE);
    // The message is posted, not sent, so the handler that asked for closing can return before the
    // window, and perhaps this object, is destroyed.
    PostMessage(WM_CLOSE);
}

// For a tracked window the anchor is worked out from its present corner: with an offset of (50,
// 10) and the window now at (200, 100) it is (250, 110). If that window no longer exists, the last
// fixed point is used.
TPoint CBalloonHelp::GetAnchor() const {
    if (trackedWindow_ && ::IsWindow(trackedWindow_)) {
        RECT rect{};
        ::GetWindowRect(trackedWindow_, &rect);
        return TPoint(rect.left + anchorOffset_.x, rect.top + anchorOffset_.y);
    }
    return anchorPoint_;
}

// The hook that reports window moves is held only while a window is tracked. Each setter of the
// anchor calls this after changing trackedWindow_.
void CBalloonHelp::UpdateCallWndRetHook() {
    if (trackedWindow_)
        BalloonHooks::Join(this, BalloonHooks::CallWndRet);
    else
        BalloonHooks::Leave(this, BalloonHooks::CallWndRet);
}

// Points at the window's centre as it is now and does not follow it: edges at 100 and 300 give x =
// 200. A handle that is no window leaves the anchor unchanged.
void CBalloonHelp::SetAnchorWindow(HWND window) {
    if (::IsWindow(window)) {
        RECT rect{};
        ::GetWindowRect(window, &rect);
        anchorPoint_ =
            TPoint(rect.left + (rect.right - rect.left) / 2, rect.top + (rect.bottom - rect.top) / 2);
        trackedWindow_ = nullptr;
        anchorOffset_ = {};
    }
    UpdateCallWndRetHook();
    Reposition();
}

void CBalloonHelp::SetAnchorPoint(const POINT& point) {
    anchorPoint_ = point;
    trackedWindow_ = nullptr;
    anchorOffset_ = {};
    UpdateCallWndRetHook();
    Reposition();
}

// Remembers the anchor as an offset from the window's corner, so that it moves along: a window at
// (100, 100) and a point at (150, 120) give (50, 20). Without a point the centre is taken. Without
// a valid window the point becomes a fixed anchor, and with neither the old anchor stays.
void CBalloonHelp::SetTrackingAnchor(const POINT* point, HWND window) {
    if (::IsWindow(window)) {
        TRect box;
        ::GetWindowRect(window, &box);
        TPoint target = point ? TPoint(*point) : box.TopLeft() + TPoint(box.Width() / 2, box.Height() / 2);
        trackedWindow_ = window;
        anchorOffset_ = target - box.TopLeft();
    } else if (point) {
        anchorPoint_ = *point;
        trackedWindow_ = nullptr;
        anchorOffset_ = {};
    }
    UpdateCallWndRetHook();
    Reposition();
}

void CBalloonHelp::RemoveIcon() {
    if (icon_)
        ImageList_Destroy(icon_);
    icon_ = nullptr;
}

void CBalloonHelp::SetIconResource(UINT id) {
    RemoveIcon();
    // A null module loads one of the system's own icons. LR_SHARED means that the system keeps the
    // handle, so it is not destroyed here.
    auto icon = static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCEW(id), IMAGE_ICON, 16, 16, LR_SHARED));
    if (icon) {
        HDC screen = ::GetDC(nullptr);
        HDC large = CreateCompatibleDC(screen), small = CreateCompatibleDC(screen);
        HBITMAP largeBits = CreateCompatibleBitmap(screen, 32, 32),
                smallBits = CreateCompatibleBitmap(screen, 16, 16);
        HGDIOBJ oldLarge = SelectObject(large, largeBits), oldSmall = SelectObject(small, smallBits);
        COLORREF background = Background();
        HBRUSH brush = CreateSolidBrush(background);
        RECT all{0, 0, 32, 32};
        // The icon is drawn over the balloon's background colour, and that same colour serves as
        // the mask below, which leaves the area around the icon transparent.
        FillRect(large, &all, brush);
        DeleteObject(brush);
        DrawIconEx(large, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
        // HALFTONE averages pixels when the picture is halved from 32 to 16, where the default
        // mode would drop rows and columns.
        SetStretchBltMode(small, HALFTONE);
        StretchBlt(small, 0, 0, 16, 16, large, 0, 0, 32, 32, SRCCOPY);
        // A bitmap cannot be deleted while it is selected into a device context, so the old ones
        // go back first.
        SelectObject(large, oldLarge);
        SelectObject(small, oldSmall);
        icon_ = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 0);
        if (icon_)
            ImageList_AddMasked(icon_, smallBits, background);
        DeleteObject(largeBits);
        DeleteObject(smallBits);
        DeleteDC(large);
        DeleteDC(small);
        ::ReleaseDC(nullptr, screen);
    }
    Reposition();
}

void CBalloonHelp::SetIconBitmap(HBITMAP bitmap, COLORREF maskColour) {
    RemoveIcon();
    BITMAP info{};
    if (bitmap && GetObjectW(bitmap, sizeof info, &info)) {
        // The list takes the size of the bitmap. The height may carry a sign for the direction of
        // the rows, which the list does not accept.
        icon_ = ImageList_Create(info.bmWidth, std::abs(info.bmHeight), ILC_COLOR24 | ILC_MASK, 1, 0);
        if (icon_)
            ImageList_AddMasked(icon_, bitmap, maskColour);
    }
    Reposition();
}

void CBalloonHelp::SetIcon(HICON icon) {
    RemoveIcon();
    ICONINFO info{};
    if (icon && GetIconInfo(icon, &info)) {
        BITMAP bits{};
        // A monochrome icon has no colour bitmap: its mask holds the AND and XOR halves one above the other.
        GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bits, &bits);
        // A monochrome icon with a mask of 32 by 64 is therefore 32 high.
        const int height = info.hbmColor ? bits.bmHeight : bits.bmHeight / 2;
        icon_ = ImageList_Create(bits.bmWidth, std::abs(height), ILC_COLOR24 | ILC_MASK, 1, 0);
        // An empty list would still report a size and reserve room in the header.
        if (icon_ && ImageList_AddIcon(icon_, icon) < 0)
            RemoveIcon();
        // GetIconInfo creates both bitmaps for the caller, who has to delete them.
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
    }
    Reposition();
}

// ImageList_GetIcon makes a new icon that belongs to the caller. SetIcon copies it into the
// balloon's own list, so it can be destroyed afterwards. A null list removes the icon.
void CBalloonHelp::SetIconImageList(HIMAGELIST list, int index) {
    HICON icon = list ? ImageList_GetIcon(list, index, ILD_NORMAL) : nullptr;
    SetIcon(icon);
    if (icon)
        DestroyIcon(icon);
}

OWL::TSize CBalloonHelp::IconSize() const {
    int width = 0, height = 0;
    if (icon_)
        ImageList_GetIconSize(icon_, &width, &height);
    return {width, height};
}

void CBalloonHelp::SetForegroundColour(OLE_COLOR colour) {
    foreground_ = colour;
    Reposition();
}

void CBalloonHelp::SetBackgroundColour(OLE_COLOR colour) {
    background_ = colour;
    Reposition();
}

// The balloon takes ownership of the font: it deletes the previous one here and the last one in
// the destructor. Handing in the font already held must not delete it, hence the comparison.
void CBalloonHelp::TakeFont(HFONT& field, HFONT font) {
    if (field && field != font)
        DeleteObject(field);
    field = font;
    Reposition();
}

void CBalloonHelp::SetTitleFont(HFONT font) {
    TakeFont(titleFont_, font);
}

void CBalloonHelp::SetContentFont(HFONT font) {
    TakeFont(contentFont_, font);
}

void CBalloonHelp::SetURL(const wchar_t* url) {
    url_ = url ? url : L"";
}

// Passes no anchor to Create, so the one set by LaunchBalloon stays. The balloon owns itself from
// here on, and the callers use the pointer no more.
bool CBalloonHelp::Launch(CBalloonHelp* balloon, const wchar_t* title, const wchar_t* content, UINT iconId,
                          unsigned options, HWND parent, const wchar_t* url, unsigned timeout) {
    balloon->SetIconResource(iconId);
    // With the option the balloon deletes itself also when its window cannot be made.
    return balloon->Create(parent, title, content, nullptr, options | DeleteThisOnClose, url, timeout,
                           DefaultLayout);
}

bool CBalloonHelp::LaunchBalloon(const wchar_t* title, const wchar_t* content, const POINT& anchor,
                                 UINT iconId, unsigned options, HWND parent, const wchar_t* url,
                                 unsigned timeout) {
    auto* balloon = new CBalloonHelp;
    balloon->SetAnchorPoint(anchor);
    return Launch(balloon, title, content, iconId, options, parent, url, timeout);
}

bool CBalloonHelp::LaunchBalloon(const wchar_t* title, const wchar_t* content, HWND anchorWindow, UINT iconId,
                                 unsigned options, HWND parent, const wchar_t* url, unsigned timeout) {
    auto* balloon = new CBalloonHelp;
    balloon->SetAnchorWindow(anchorWindow);
    return Launch(balloon, title, content, iconId, options, parent, url, timeout);
}

bool CBalloonHelp::LaunchBalloon(UINT titleId, UINT contentId, const POINT& anchor, UINT iconId,
                                 unsigned options, HWND parent, const wchar_t* url, unsigned timeout) {
    const ZEL::String title(GetModuleInstance(), titleId, true);
    const ZEL::String content(GetModuleInstance(), contentId, true);
    return LaunchBalloon(title.c_str(), content.c_str(), anchor, iconId, options, parent, url, timeout);
}

// The title is stored nowhere but in the window text, where MeasureHeaderParts reads it. Before
// Create there is no window, and the title passed to Create is the one that counts.
void CBalloonHelp::SetTitle(const wchar_t* title) {
    if (m_hWnd)
        ::SetWindowTextW(m_hWnd, title ? title : L"");
    Reposition();
}

void CBalloonHelp::SetContent(const wchar_t* content) {
    content_ = content ? content : L"";
    Reposition();
}

// Setting a running timer starts its time again, and 0 stops it. Without a window the value is
// only noted, and Create replaces it with its own argument.
void CBalloonHelp::SetTimeout(unsigned milliseconds) {
    timeout_ = milliseconds;
    if (!m_hWnd)
        return;
    if (milliseconds)
        SetTimer(CloseTimer, milliseconds);
    else
        KillTimer(CloseTimer);
}

const TRect& CBalloonHelp::WorkArea() {
    // An empty rectangle means that the area has not been looked up yet. Reposition empties it, so
    // the monitor is chosen anew for each position and then kept for the calls that follow.
    if (workArea_.IsEmpty()) {
        TPoint anchor = GetAnchor();
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (GetMonitorInfoW(MonitorFromPoint(anchor, MONITOR_DEFAULTTONEAREST), &info))
            workArea_ = info.rcWork;
        else
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea_, 0);
    }
    return workArea_;
}

BalloonLayout::HeaderParts CBalloonHelp::MeasureHeaderParts(HDC dc) {
    // A part that is absent keeps a size of zero.
    BalloonLayout::HeaderParts parts{layout_, {}, {}, {}};
    if (icon_) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(icon_, &cx, &cy);
        parts.icon = {cx, cy};
    }
    bool themed = IsXPThemed();
    HTHEME theme = themed && theme_ ? theme_->Get() : nullptr;
    if (options_ & ShowCloseButton) {
        SIZE size{};
        // If the theme gives no size, the one held in closeButtonSize_ is used.
        if (theme &&
            SUCCEEDED(UxThemeDLL::GetThemePartSize(theme, dc, TTP_CLOSE, 1, nullptr, TS_TRUE, &size)))
            closeButtonSize_ = size;
        parts.closeButton = closeButtonSize_;
    }
    // The buffer holds 254 characters and the terminator; a longer title is measured as cut there.
    wchar_t title[255] = {};
    if (m_hWnd)
        ::GetWindowTextW(m_hWnd, title, 255);
    if (title[0]) {
        RECT extent{};
        // The theme measures the text if it can; otherwise DrawTextW with DT_CALCRECT computes the
        // rectangle without drawing.
        if (!theme || FAILED(UxThemeDLL::GetThemeTextExtent(theme, dc, TTP_BALLOONTITLE, 0, title,
                                                            TitleFormat(), nullptr, &extent))) {
            HGDIOBJ old = SelectObject(dc, titleFont_);
            extent = {};
            DrawTextW(dc, title, -1, &extent, TitleFormat() | DT_CALCRECT);
            SelectObject(dc, old);
        }
        parts.title = TRect(extent).Size();
    }
    return parts;
}

TSize CBalloonHelp::MeasureContent(HDC dc) {
    if (content_.IsEmpty())
        return {};
    // Half the work area, rounded up: a width of 1921 gives 1921 - 960 = 961.
    int width = WorkArea().Width() - WorkArea().Width() / 2;
    RECT bounds{0, 0, width, 0};
    RECT extent{};
    HTHEME theme = IsXPThemed() && theme_ ? theme_->Get() : nullptr;
    if (!theme || FAILED(UxThemeDLL::GetThemeTextExtent(theme, dc, TTP_BALLOON, 1, content_.c_str(),
                                                        ContentFormat(), &bounds, &extent))) {
        HGDIOBJ old = SelectObject(dc, contentFont_);
        // The right edge gives the width to wrap at; the height starts at 0 and is filled in by
        // DrawTextW.
        extent = bounds;
        DrawTextW(dc, content_.c_str(), -1, &extent, ContentFormat() | DT_CALCRECT);
        SelectObject(dc, old);
    }
    return TRect(extent).Size();
}

TRect CBalloonHelp::ClientInWindow() const {
    RECT window{};
    GetWindowRect(&window);
    TRect local(TPoint(), TRect(window).Size());
    return BalloonLayout::ClientRect(local, quadrant_);
}

// Lays the balloon out from scratch. The sizes must be known before the stem, the stem before the
// position, and the final tip before the region.
void CBalloonHelp::Reposition() {
    if (!m_hWnd)
        return;
    // The anchor may have moved to another monitor since the last call.
    workArea_ = TRect();
    HDC dc = GetWindowDC();
    BalloonLayout::Header header = BalloonLayout::PlaceHeader(MeasureHeaderParts(dc), TRect());
    TSize client = BalloonLayout::ClientSize(header.size, MeasureContent(dc));
    int width = client.cx + 2 * BalloonLayout::Margin;
    int height = client.cy + 2 * BalloonLayout::Margin + BalloonLayout::StemHeight;

    TPoint anchor = GetAnchor();
    // Remembered so that OnHookEvent can tell whether a move of some window has shifted the
    // anchor.
    repositionedAnchor_ = anchor;
    // This must precede MoveWindow: a change of size sends WM_NCCALCSIZE, and OnNcCalcSize reads
    // quadrant_ to place the client area.
    quadrant_ = BalloonLayout::Quadrant(anchor, WorkArea());
    BalloonLayout::Stem stem = BalloonLayout::StemFor(quadrant_, width, height);
    BalloonLayout::Position place =
        BalloonLayout::PositionFor(anchor, stem.points[1], width, height, WorkArea());
    // Only the tip takes the x that PositionFor returns; the other two points of the stem stay
    // where they are.
    stem.points[1].x = place.tipX;
    MoveWindow(place.x, place.y, width, height, TRUE);

    ApplyRegion(MakeRegion(dc, stem, width, height, stem.points[1]));
    ReleaseDC(dc);
    UpdateWindow();
}

// Builds the shape from the theme's balloon and stem, or from plain polygons when that fails.
// themedGeometry_ is set just when the themed shape is returned and is empty otherwise. The region
// belongs to the caller.
HRGN CBalloonHelp::MakeRegion(HDC dc, const BalloonLayout::Stem& stem, int width, int height,
                              const TPoint& tip) {
    HTHEME theme = IsVistaThemed() && theme_ ? theme_->Get() : nullptr;
    if (theme) {
        int state = BalloonLayout::StemState(quadrant_);
        SIZE stemSize{21, 21};
        if (FAILED(
                UxThemeDLL::GetThemePartSize(theme, dc, TTP_BALLOONSTEM, state, nullptr, TS_TRUE, &stemSize)))
            stemSize = {21, 21};
        // Held locally until both regions exist, so that a failure halfway leaves no geometry
        // without its region.
        auto geometry = std::make_unique<BalloonLayout::ThemedGeometry>(
            BalloonLayout::ThemedGeometryFor(quadrant_, tip, stemSize, width, height));
        HRGN body = nullptr, stemRegion = nullptr;
        if (SUCCEEDED(
                UxThemeDLL::GetThemeBackgroundRegion(theme, dc, TTP_BALLOON, 1, &geometry->body, &body)) &&
            SUCCEEDED(UxThemeDLL::GetThemeBackgroundRegion(theme, dc, TTP_BALLOONSTEM, state, &geometry->stem,
                                                           &stemRegion)) &&
            body && stemRegion) {
            CombineRgn(body, body, stemRegion, RGN_OR);
            DeleteObject(stemRegion);
            themedGeometry_ = std::move(geometry);
            return body;
        }
        // One of the two calls may have succeeded before the other failed.
        if (body)
            DeleteObject(body);
        if (stemRegion)
            DeleteObject(stemRegion);
    }
    themedGeometry_.reset();
    return ClassicRegion(stem);
}

// Takes over the region. SetWindowRgn passes it on to the system, after which it may not be used,
// so a copy is kept for comparison; an equal shape is deleted and spares a redraw.
void CBalloonHelp::ApplyRegion(HRGN region) {
    if (!region)
        return;
    if (regionCopy_ && EqualRgn(region, regionCopy_)) {
        DeleteObject(region);
        return;
    }
    // CombineRgn needs a destination region that exists already; its first content does not
    // matter.
    if (!regionCopy_)
        regionCopy_ = CreateRectRgn(0, 0, 1, 1);
    CombineRgn(regionCopy_, region, nullptr, RGN_COPY);
    SetWindowRgn(region, TRUE);
}

void CBalloonHelp::OnHookEvent(BalloonHooks::Kind kind, WPARAM wParam, LPARAM lParam) {
    switch (kind) {
    case BalloonHooks::Keyboard:
        // The top bit is set when a key is released, so only pressing one closes the balloon.
        if (!(lParam & 0x80000000))
            HideBalloon();
        break;
    case BalloonHooks::Mouse: {
        const auto* mouse = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        if (wParam == WM_MOUSEMOVE && (options_ & CloseOnMouseMove)) {
            // The distance must exceed the tolerance on one axis: from x = 100 with a tolerance of
            // 3, a move to 103 keeps the balloon and 104 closes it.
            if (std::abs(mouse->pt.x - mouseOrigin_.x) > mouseTolerance_ ||
                std::abs(mouse->pt.y - mouseOrigin_.y) > mouseTolerance_)
                HideBalloon();
        } else if (ClosesOnButton(options_, wParam)) {
            HideBalloon();
        }
        break;
    }
    case BalloonHooks::CallWndRet: {
        const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        // Reposition moves the balloon itself, which raises WM_MOVE again; the flag keeps that
        // from leading back here.
        if (call->message != WM_MOVE || followingMove)
            break;
        followingMove = true;
        try {
            // The anchors are compared instead of the handle of the moved window, because a
            // tracked child window also moves on the screen when its parent does.
            if (!(GetAnchor() == repositionedAnchor_))
                Reposition();
        } catch (...) {
            // A flag left set would stop the balloons of the whole process from following.
            followingMove = false;
            throw;
        }
        followingMove = false;
        break;
    }
    default:
        break;
    }
}

// Leaves the hooks while the object still exists, then lets the default handling go on.
LRESULT CBalloonHelp::OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled) {
    BalloonHooks::LeaveAll(this);
    handled = FALSE;
    return 0;
}

// ATL calls this after the window's last message, so the object can be deleted here; nothing may
// use it afterwards.
void CBalloonHelp::OnFinalMessage(HWND) {
    if (options_ & DeleteThisOnClose)
        delete this;
}

LRESULT CBalloonHelp::OnNcCalcSize(UINT, WPARAM wParam, LPARAM lParam, BOOL&) {
    // With wParam set, lParam points to a larger structure whose first rectangle is the proposed
    // window; otherwise it points to the rectangle itself.
    RECT* rect =
        wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    *rect = BalloonLayout::ClientRect(*rect, quadrant_);
    return 0;
}

LRESULT CBalloonHelp::OnTimer(UINT, WPARAM wParam, LPARAM, BOOL& handled) {
    if (wParam == HoverTimer) {
        // Each shot checks the cursor's real position once, which also works when no mouse message
        // arrives any more.
        KillTimer(HoverTimer);
        if (options_ & ShowCloseButton) {
            TPoint cursor;
            GetCursorPos(&cursor);
            ScreenToClient(&cursor);
            TrackCloseButton(cursor);
        }
    } else if (wParam == CloseTimer) {
        // Killed before hiding, or it would fire again while the balloon fades out.
        KillTimer(CloseTimer);
        HideBalloon();
    } else {
        handled = FALSE;
    }
    return 0;
}

LRESULT CBalloonHelp::OnActivateApp(UINT, WPARAM wParam, LPARAM, BOOL&) {
    if (!wParam && (options_ & CloseOnAppDeactivate))
        HideBalloon();
    return 0;
}

LRESULT CBalloonHelp::OnThemeChanged(UINT, WPARAM, LPARAM, BOOL&) {
    // A handle opened under the old theme is of no use after the change.
    if (theme_)
        theme_->Close();
    if (IsVistaThemed() && theme_)
        theme_->Get();
    return 0;
}

LRESULT CBalloonHelp::OnCaptureChanged(UINT, WPARAM, LPARAM, BOOL& handled) {
    if (!(options_ & ShowCloseButton)) {
        handled = FALSE;
        return 0;
    }
    // Losing the capture also clears PressedBit, so a later release of the button no longer counts
    // as a click on the close button.
    closeButtonState_ = 0;
    HDC dc = GetDC();
    PaintCloseButton(dc, CloseButtonHitRect(), DFCS_FLAT);
    ReleaseDC(dc);
    return 0;
}

LRESULT CBalloonHelp::OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL& handled) {
    if (!(options_ & ShowCloseButton)) {
        handled = FALSE;
        return 0;
    }
    // The halves are signed: 0xFFFF means -1, not 65535, for a position left of the client area.
    TrackCloseButton(TPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
    return 0;
}

LRESULT CBalloonHelp::OnLButtonDown(UINT, WPARAM, LPARAM lParam, BOOL& handled) {
    TPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    if (!(options_ & ShowCloseButton) || !CloseButtonHitRect().Contains(point)) {
        handled = FALSE;
        return 0;
    }
    closeButtonState_ |= PressedBit;
    // With the capture, the release of the button arrives here even if the mouse has left the
    // balloon.
    SetCapture();
    HDC dc = GetDC();
    PaintCloseButton(dc, CloseButtonHitRect(), DFCS_HOT | DFCS_PUSHED);
    ReleaseDC(dc);
    return 0;
}

LRESULT CBalloonHelp::OnLButtonUp(UINT, WPARAM, LPARAM lParam, BOOL&) {
    TPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    if ((options_ & ShowCloseButton) && (closeButtonState_ & PressedBit)) {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once and so runs
        // OnCaptureChanged in between.
        closeButtonState_ &= ~PressedBit;
        ReleaseCapture();
        // Letting go outside the button cancels the click, and the return below keeps it from
        // opening the address.
        if (CloseButtonHitRect().Contains(point))
            HideBalloon();
        return 0;
    }
    if (!url_.IsEmpty()) {
        // The copy keeps the address independent of this object once hiding has begun.
        ZEL::String url = url_;
        HideBalloon();
        ShellExecuteW(nullptr, nullptr, url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
    return 0;
}

} // namespace WTL
