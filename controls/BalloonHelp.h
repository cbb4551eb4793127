// A pop-up shaped like a speech balloon: a rounded body with an optional icon, a bold title, an optional
// close button and a word-wrapped text, and a stem that points at an anchor on the screen.
//
// The balloon closes on a time-out or on the user actions its option bits select; it draws with the
// tooltip visual style when themes are in use and with plain GDI otherwise, and falls back to plain
// drawing whenever a theme call fails. Everything runs on the thread that created it.
#pragma once

#include "controls/BalloonHooks.h"
#include "controls/BalloonLayout.h"
#include "controls/ThemeSupport.h"
#include "utility/String.h"
#include "wtl/WindowImpl.h"

#include <commctrl.h>
#include <olectl.h>

#include <memory>

namespace WTL {

class CBalloonHelp : public ATL::CWindowImpl<CBalloonHelp, ATL::CWindow, ATL::CWinTraits<0x56000000, 0>> {
public:
    enum Option : unsigned {
        ShowCloseButton = 0x0001,
        ShowInnerShadow = 0x0002,
        ShowTopMost = 0x0004,
        CloseOnLButtonDown = 0x0008,
        CloseOnMButtonDown = 0x0010,
        CloseOnRButtonDown = 0x0020,
        CloseOnLButtonUp = 0x0040,
        CloseOnMButtonUp = 0x0080,
        CloseOnRButtonUp = 0x0100,
        CloseOnMouseMove = 0x0200,
        CloseOnKeyPress = 0x0400,
        CloseOnAppDeactivate = 0x0800,
        DeleteThisOnClose = 0x1000,
        DisableFadeIn = 0x2000,
        DisableFadeOut = 0x4000,
        NoShow = 0x8000,
    };
    enum Layout : unsigned {
        IconLeft = 0x0001,
        IconRight = 0x0002,
        ContentLeft = 0x0010,
        ContentCenter = 0x0020,
        ContentRight = 0x0040,
        TitleLeft = 0x0100,
        TitleCenter = 0x0200,
        TitleRight = 0x0400,
        CloseLeft = 0x1000,
        CloseRight = 0x2000,
        DefaultLayout = 0x2111,
    };

    DECLARE_WND_CLASS_EX(L"XPBalloonHelp", CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS, COLOR_WINDOW)

    CBalloonHelp();
    ~CBalloonHelp() override;
    CBalloonHelp(const CBalloonHelp&) = delete;
    CBalloonHelp& operator=(const CBalloonHelp&) = delete;

    // Creates (or updates) and shows the balloon; FALSE when its window cannot be made. A balloon that
    // deletes itself on close is deleted then too.
    BOOL Create(HWND parent, const wchar_t* title, const wchar_t* content, const POINT* anchor,
                unsigned options, const wchar_t* url, unsigned timeout, unsigned layout);

    // The centre of the window as it is now becomes the anchor.
    void SetAnchorWindow(HWND window);
    void SetAnchorPoint(const POINT& point);
    // Follows the window: the anchor keeps its offset from the window's top-left corner.
    void SetTrackingAnchor(const POINT* point, HWND window);
    // A system icon by id, shrunk to 16 by 16; an id that does not load leaves no icon.
    void SetIconResource(UINT id);
    // An icon from a bitmap that the caller keeps, with a mask colour.
    void SetIconBitmap(HBITMAP bitmap, COLORREF maskColour);
    // An image of the icon's size made from icon (its colour and mask bitmaps), which the caller keeps.
    void SetIcon(HICON icon);
    // The image at index of list, which the caller keeps; an index without an image leaves no icon.
    void SetIconImageList(HIMAGELIST list, int index);
    void SetTitle(const wchar_t* title);
    void SetContent(const wchar_t* content);
    // OLE colours, translated each time they are used.
    void SetForegroundColour(OLE_COLOR colour);
    void SetBackgroundColour(OLE_COLOR colour);
    // The balloon takes the font and deletes the one it had; null returns to the default at Create.
    void SetTitleFont(HFONT font);
    void SetContentFont(HFONT font);
    // A click on the balloon opens the URL; null or empty for none.
    void SetURL(const wchar_t* url);
    void SetMouseTolerance(int pixels) { mouseTolerance_ = pixels; }
    void SetTimeout(unsigned milliseconds);

    // A balloon that deletes itself when it closes, with a system icon by id, anchored at a point, at the
    // centre of a window, or with its texts from this library's string table. False, with the balloon
    // deleted, when its window cannot be made.
    static bool LaunchBalloon(const wchar_t* title, const wchar_t* content, const POINT& anchor, UINT iconId,
                              unsigned options, HWND parent, const wchar_t* url = nullptr,
                              unsigned timeout = 0);
    static bool LaunchBalloon(const wchar_t* title, const wchar_t* content, HWND anchorWindow, UINT iconId,
                              unsigned options, HWND parent, const wchar_t* url = nullptr,
                              unsigned timeout = 0);
    static bool LaunchBalloon(UINT titleId, UINT contentId, const POINT& anchor, UINT iconId,
                              unsigned options, HWND parent, const wchar_t* url = nullptr,
                              unsigned timeout = 0);

    // Recomputes size, position and region; nothing while the window does not exist.
    void Reposition();
    // Fades out (unless told not to) and closes.
    void HideBalloon();

    unsigned GetOptions() const { return options_; }
    OWL::TPoint GetAnchor() const;
    int GetQuadrant() const { return quadrant_; }
    bool HasIcon() const { return icon_ != nullptr; }
    OWL::TSize IconSize() const;

    BEGIN_MSG_MAP(CBalloonHelp)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
    MESSAGE_HANDLER(WM_PAINT, OnPaint)
    MESSAGE_HANDLER(WM_NCPAINT, OnNcPaint)
    MESSAGE_HANDLER(WM_NCCALCSIZE, OnNcCalcSize)
    MESSAGE_HANDLER(WM_CAPTURECHANGED, OnCaptureChanged)
    MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
    MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
    MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
    MESSAGE_HANDLER(WM_MOUSEACTIVATE, OnMouseActivate)
    MESSAGE_HANDLER(WM_TIMER, OnTimer)
    MESSAGE_HANDLER(WM_ACTIVATEAPP, OnActivateApp)
    MESSAGE_HANDLER(WM_PRINT, OnPrint)
    MESSAGE_HANDLER(WM_THEMECHANGED, OnThemeChanged)
    MESSAGE_HANDLER(WM_SYSCOLORCHANGE, OnThemeChanged)
    END_MSG_MAP()

protected:
    void OnFinalMessage(HWND) override;

private:
    friend class BalloonHooks;
    void OnHookEvent(BalloonHooks::Kind kind, WPARAM wParam, LPARAM lParam);

    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnNcPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnNcCalcSize(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnCaptureChanged(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLButtonDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLButtonUp(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseActivate(UINT, WPARAM, LPARAM, BOOL&) { return MA_NOACTIVATE; }
    LRESULT OnTimer(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnActivateApp(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnPrint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnThemeChanged(UINT, WPARAM, LPARAM, BOOL&);

    // Layout (BalloonHelp.cpp).
    const OWL::TRect& WorkArea();
    BalloonLayout::HeaderParts MeasureHeaderParts(HDC dc);
    OWL::TSize MeasureContent(HDC dc);
    OWL::TRect ClientInWindow() const;
    HRGN MakeRegion(HDC dc, const BalloonLayout::Stem& stem, int width, int height, const OWL::TPoint& tip);
    void ApplyRegion(HRGN region);
    void RemoveIcon();
    void TakeFont(HFONT& field, HFONT font);
    // Creates the balloon made by a launch function; deletes it when its window cannot be made.
    static bool Launch(CBalloonHelp* balloon, const wchar_t* title, const wchar_t* content, UINT iconId,
                       unsigned options, HWND parent, const wchar_t* url, unsigned timeout);
    void ShowBalloon();
    void UpdateCallWndRetHook();

    // Painting (BalloonPaint.cpp).
    void PaintFrame(HDC dc, bool excludeClient);
    void PaintClient(HDC dc, bool erase);
    void PaintHeader(HDC dc, const OWL::TRect& client);
    void PaintCloseButton(HDC dc, const OWL::TRect& button, UINT state);
    void TrackCloseButton(const OWL::TPoint& clientPoint);
    OWL::TRect CloseButtonHitRect() const;

    COLORREF Foreground() const;
    COLORREF Background() const;
    UINT TitleFormat() const;
    UINT ContentFormat() const;

    unsigned options_ = 3;
    unsigned timeout_ = 0;
    int mouseTolerance_ = 3;
    HFONT titleFont_ = nullptr;
    HFONT contentFont_ = nullptr;
    OLE_COLOR foreground_;
    OLE_COLOR background_;
    ZEL::String content_;
    ZEL::String url_;
    OWL::TPoint anchorPoint_;
    OWL::TPoint anchorOffset_;
    HWND trackedWindow_ = nullptr;
    OWL::TPoint repositionedAnchor_;
    OWL::TRect workArea_;
    HIMAGELIST icon_ = nullptr;
    OWL::TPoint mouseOrigin_;
    UINT closeButtonState_ = DFCS_FLAT;
    HRGN regionCopy_ = nullptr;
    unsigned layout_ = DefaultLayout;
    std::unique_ptr<ThemeData> theme_;
    std::unique_ptr<BalloonLayout::ThemedGeometry> themedGeometry_;
    OWL::TSize closeButtonSize_{14, 14};
    int quadrant_ = 0;
    bool closing_ = false;
    // The last frame painting drew the styled body, under the client area too.
    bool themedBody_ = false;
};

} // namespace WTL
