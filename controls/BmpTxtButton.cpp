/*
 * Draws a button with glyph and caption in the visual style or plainly, and shows a tooltip popup
 * while the pointer rests on it. Mouse, key and timer handlers change a few shared flags and
 * invalidate the window; the painting methods then turn those flags into a theme state, a pushed
 * offset or a focus mark. unthemed_ chooses between the styled and the plain path in painting and
 * in hover handling. The popup depends on popupShown_, elapsed_ and clicked_, which are reset when
 * the pointer leaves.
 */
#include "controls/BmpTxtButton.h"
#include "controls/ButtonPopupOffset.h"
#include "controls/ThemeSupport.h"
#include "controls/UxThemeDLL.h"
#include "owl/BtnBitmap.h"
#include "owl/MemoryDC.h"
#include "owl/Pen.h"
#include "owl/UIBorder.h"
#include "owl/UIFace.h"
#include "owl/WindowEvents.h"

using OWL::TDC;
using OWL::TPoint;
using OWL::TRect;
using ZELLinkingUtils::UxThemeDLL;

namespace ZELControls {

namespace {
constexpr UINT_PTR PopupTimer = 1;
constexpr UINT PopupTick = 500;
constexpr int PopupLifetime = 5000;
constexpr int ThemePart = 1;
enum ThemeStates { StateNormal = 1, StateHot = 2, StatePressed = 3, StateDisabled = 4, StateDefault = 5 };

const wchar_t* ThemeClassOf(int themeKind) {
    return themeKind == TBmpTxtButton::ToolbarTheme ? L"TOOLBAR" : L"BUTTON";
}

// The caption's font: the button's, else the parent's, else a copy of the default GUI font.
class CaptionFont {
public:
    CaptionFont(HWND button) {
        // A null answer means that the window was given no font of its own. Fonts obtained this
        // way belong to others and are not deleted here.
        font_ = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
        if (!font_)
            font_ = reinterpret_cast<HFONT>(SendMessageW(GetParent(button), WM_GETFONT, 0, 0));
        if (!font_) {
            LOGFONTW description{};
            GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
            // Only this copy is owned, so the object must outlive the font's selection into a DC.
            own_ = std::make_unique<OWL::TFont>(description);
            font_ = own_->GetHandle();
        }
    }
    HFONT Get() const { return font_; }

private:
    HFONT font_;
    std::unique_ptr<OWL::TFont> own_;
};
} // namespace

DEFINE_RESPONSE_TABLE1(TBmpTxtButton, TGlyphButton) = {
    EV_WM_MOUSEMOVE,
    EV_WM_LBUTTONDOWN,
    EV_WM_LBUTTONUP,
    OWL_RESPONSE_ENTRY(WM_LBUTTONDBLCLK, 0, 0,
                       (self_.EvLButtonUp(UINT(wParam), OWL_POINT_OF(lParam)), LRESULT(0))),
    EV_WM_KEYDOWN,
    EV_WM_KEYUP,
    OWL_RESPONSE_ENTRY(WM_RBUTTONDOWN, 0, 0, self_.EvOtherButtonDown()),
    OWL_RESPONSE_ENTRY(WM_MBUTTONDOWN, 0, 0, self_.EvOtherButtonDown()),
    EV_WM_MOUSELEAVE,
    EV_WM_TIMER,
    OWL_RESPONSE_ENTRY(WM_THEMECHANGED, 0, 0, self_.EvThemeChanged()),
    END_RESPONSE_TABLE,
};

TBmpTxtButton::TBmpTxtButton(OWL::TWindow* parent, int id, int x, int y, int w, int h, int themeKind,
                             bool tabStop, const ZEL::String& tooltip, bool isDefault, OWL::TModule* module)
    : TGlyphButton(parent, id, L"", x, y, w, h, btCustom, isDefault, module),
      themeClass_(ThemeClassOf(themeKind)), tooltip_(tooltip) {
    // Has to happen before the window is created, since the style is taken from Attr then.
    if (!tabStop)
        Attr.Style &= ~WS_TABSTOP;
}

TBmpTxtButton::TBmpTxtButton(OWL::TWindow* parent, int resourceId, const ZEL::String& tooltip,
                             OWL::TModule* module)
    : TGlyphButton(parent, resourceId, btCustom, module), themeClass_(ThemeClassOf(ButtonTheme)),
      tooltip_(tooltip) {}

TBmpTxtButton::~TBmpTxtButton() {
    // The popup was created with this button as its parent, so it goes first.
    popup_.reset();
    CloseTheme();
}

bool TBmpTxtButton::IsToolbar() const {
    // The first letter is enough to tell "TOOLBAR" from "BUTTON"; another class name starting with
    // T would count as a toolbar.
    return themeClass_[0] == L'T';
}

void TBmpTxtButton::SetGlyphResource(int resId) {
    SetGlyph(new OWL::TBtnBitmap(GetModule()->GetHandle(), resId), gtUp, OWL::AutoDelete);
    if (GetHandle())
        Invalidate(true);
}

void TBmpTxtButton::SetGlyphBitmap(OWL::TBitmap* bitmap, TGlyphKind kind, OWL::TAutoDelete autoDelete) {
    // The same glyph again leaves the face as it is drawn.
    if (SetGlyph(bitmap, kind, autoDelete) && GetHandle())
        Invalidate(true);
}

void TBmpTxtButton::CloseTheme() {
    if (theme_)
        UxThemeDLL::CloseThemeData(theme_);
    // Clearing the handle lets the method run again without closing the same theme twice.
    theme_ = nullptr;
}

void TBmpTxtButton::OpenTheme() {
    if (IsXPOrLater())
        theme_ = UxThemeDLL::OpenThemeData(GetHandle(), themeClass_);
    // Decided afresh at each opening, so a theme change can bring the styled look back after
    // PaintFace has given it up.
    unthemed_ = theme_ == nullptr;
}

void TBmpTxtButton::SetupWindow() {
    OpenTheme();
    hot_ = clicked_ = keyboardFocus_ = tracking_ = popupShown_ = false;
    elapsed_ = 0;
    TGlyphButton::SetupWindow();
}

LRESULT TBmpTxtButton::EvThemeChanged() {
    // The old handle belongs to the previous theme and has to be closed before OpenTheme
    // overwrites it.
    CloseTheme();
    OpenTheme();
    Invalidate(true);
    return 0;
}

// Painting.

void TBmpTxtButton::PaintFrame(TDC& dc, TRect& rect) {
    if (ClassicButtonLook())
        rect = OWL::TUIBorder(rect, IsPushed() ? OWL::TUIBorder::ButtonDown : OWL::TUIBorder::ButtonUp)
                   .Paint(dc);
}

void TBmpTxtButton::PaintDefaultRect(TDC& dc, TRect& rect) {
    // In the styled look ThemeState expresses the default button, so no extra rectangle is drawn.
    if (unthemed_)
        TGlyphButton::PaintDefaultRect(dc, rect);
}

// Later tests override earlier ones: disabled beats pressed, pressed beats hot, and hot beats
// default. A default button that is held down gives 3, and 4 once it is disabled.
int TBmpTxtButton::ThemeState() {
    int state = StateNormal;
    if (IsDefault())
        state = StateDefault;
    if (HasFocusLook())
        state = StateHot;
    if (IsPushed())
        state = StatePressed;
    if (!IsWindowEnabled())
        state = StateDisabled;
    return state;
}

void TBmpTxtButton::PaintFace(TDC& dc, const TRect& rect) {
    if (unthemed_) {
        PaintPlainFace(dc, rect);
        return;
    }
    HTHEME theme = UxThemeDLL::OpenThemeData(GetHandle(), themeClass_);
    if (!theme) {
        // Stays set until OpenTheme runs again, so later paints go straight to the plain face.
        unthemed_ = true;
        PaintPlainFace(dc, rect);
        return;
    }
    // Comes first because a themed face may have transparent parts, through which the parent has
    // to show.
    UxThemeDLL::DrawThemeParentBackground(GetHandle(), dc, &rect);
    // A themed face that cannot be drawn gives the plain one, so that the face is never left unpainted.
    if (SUCCEEDED(UxThemeDLL::DrawThemeBackground(theme, dc, ThemePart, ThemeState(), &rect)))
        PaintContent(dc, rect, true);
    else
        PaintPlainFace(dc, rect);
    UxThemeDLL::CloseThemeData(theme);
}

void TBmpTxtButton::PaintPlainFace(TDC& dc, const TRect& rect) {
    dc.FillSolidRect(rect, OWL::TColor::Sys3dFace());
    PaintContent(dc, rect, false);
}

void TBmpTxtButton::PaintContent(TDC& dc, const TRect& face, bool themed) {
    const OWL::TCelArray* cels = GetCelArray();
    TRect glyphRect;
    if (cels)
        glyphRect = TRect(TPoint(0, 0), cels->CelSize());

    std::wstring text = ShowsText() ? GetWindowText() : std::wstring();
    CaptionFont font(GetHandle());
    HGDIOBJ oldFont = ::SelectObject(dc, font.Get());
    TRect textRect;
    if (!text.empty()) {
        // The caption wraps in the width the glyph leaves over: a face 100 wide with a glyph of 16
        // leaves 84. DT_CALCRECT only measures and grows the rectangle; LayoutTextGlyph then
        // places both.
        textRect = TRect(0, 0, face.Width() - glyphRect.Width(), 0);
        dc.DrawText(text.c_str(), -1, textRect, DT_CALCRECT | DT_WORDBREAK);
    }
    LayoutTextGlyph(face, textRect, glyphRect);
    // Glyph and caption move together by one pixel to look pressed in; a themed face shows the
    // press through its state instead.
    if (!themed && ClassicButtonLook() && IsPushed()) {
        glyphRect.Offset(1, 1);
        textRect.Offset(1, 1);
    }
    if (cels)
        PaintGlyph(dc, glyphRect);
    if (!text.empty())
        PaintCaption(dc, text, textRect);
    ::SelectObject(dc, oldFont);

    // Hovering also turns the focus look on, so a themed face draws the rectangle only when a Tab
    // key has set keyboardFocus_.
    if (HasFocusLook() && (!themed || keyboardFocus_))
        PaintFocusRect(dc, face);
}

void TBmpTxtButton::PaintGlyph(TDC& dc, const TRect& glyphRect) {
    const OWL::TCelArray* cels = GetCelArray();
    TGlyphKind kind = gtUp;
    // The glyph for a state is used only if the cells contain it, otherwise the normal one stays.
    // Disabled is tested last and so wins over pressed.
    if (IsPushed() && HasCel(gtDown))
        kind = gtDown;
    if (!IsWindowEnabled() && HasCel(gtDisabled))
        kind = gtDisabled;
    const TRect cel = cels->CelRect(kind);
    // The cell, keyed on its top-left pixel, straight from the cells.
    OWL::TMemoryDC cells(dc);
    cells.SelectObject(cels->GetBitmap());
    const TRect target(glyphRect.TopLeft(), cel.Size());
    if (!dc.TransparentBlt(target, cells, cel, cells.GetPixel(cel.left, cel.top)))
        dc.BitBlt(target, cells, cel.TopLeft());
}

void TBmpTxtButton::PaintCaption(TDC& dc, const std::wstring& text, const TRect& textRect) {
    const UINT format = DT_CENTER | DT_VCENTER | DT_WORDBREAK;
    const bool enabled = IsWindowEnabled();
    // With 3D effects the disabled caption is left to TUIFace; without them it is drawn below in
    // the system's grey.
    if (!enabled && OWL::TUIFace::Has3dEffects()) {
        OWL::TUIFace(textRect, text.c_str(), format).Paint(dc, OWL::TUIFace::Disabled);
        return;
    }
    const int mode = dc.SetBkMode(TRANSPARENT);
    const OWL::TColor old = dc.SetTextColor(enabled ? OWL::TColor::SysBtnText() : OWL::TColor::SysGrayText());
    TRect rect = textRect;
    dc.DrawText(text.c_str(), -1, rect, format);
    dc.SetTextColor(old);
    dc.SetBkMode(mode);
}

void TBmpTxtButton::PaintFocusRect(TDC& dc, const TRect& face) {
    if (!unthemed_) {
        TRect focus = face.InflatedBy(-3, -3);
        ::DrawFocusRect(dc, &focus);
    } else if (IsToolbar()) {
        const TRect client = GetClientRect();
        // A raised edge, light at left and top, dark at right and bottom. LineTo leaves out its
        // end point, so the last line aims one pixel past the left side to fill the corner.
        const int right = client.left + face.Width() - 1;
        const int bottom = client.top + face.Height() - 1;
        OWL::TPen light(OWL::TColor::System(COLOR_3DHILIGHT));
        OWL::TPen dark(OWL::TColor::Sys3dShadow());
        dc.SelectObject(light);
        dc.MoveTo(client.left, bottom);
        dc.LineTo(client.left, client.top);
        dc.LineTo(right, client.top);
        dc.RestorePen();
        dc.SelectObject(dark);
        dc.MoveTo(right, client.top);
        dc.LineTo(right, bottom);
        dc.LineTo(client.left - 1, bottom);
        dc.RestorePen();
    } else {
        TRect focus = face.InflatedBy(-2, -2);
        ::DrawFocusRect(dc, &focus);
    }
    // The Tab mark is used up by the paint that shows it.
    keyboardFocus_ = false;
}

// Input.

void TBmpTxtButton::StopPopup() {
    // Harmless when no timer runs. The method leaves popupShown_ and elapsed_ alone; callers that
    // want the popup to be able to come back reset them.
    KillTimer(popupTimer_ ? popupTimer_ : PopupTimer);
    popup_.reset();
}

void TBmpTxtButton::HotOff() {
    // Also releases a pushed look, so a button the pointer has left does not stay down.
    hot_ = false;
    if (IsPushed())
        SendMessage(BM_SETSTATE, FALSE);
    SetFocusLook(false);
    Invalidate(true);
}

void TBmpTxtButton::EvMouseMove(UINT keys, const TPoint& point) {
    // Windows reports a leave once per request, so EvMouseLeave clears tracking_ and the next move
    // asks again.
    if (!tracking_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, GetHandle(), 0};
        TrackMouseEvent(&track);
        tracking_ = true;
    }
    // Each move restarts the same timer, so the popup waits until the pointer has rested for 500
    // ms. Once it has been shown, moves leave the timer alone to measure its lifetime.
    if (!popupShown_ && !tooltip_.IsEmpty() && !clicked_)
        popupTimer_ = SetTimer(PopupTimer, PopupTick);
    // EvLButtonUp sets this flag and EvMouseLeave clears it; in between, moves go to the base
    // class and no new popup is started.
    if (clicked_) {
        TGlyphButton::EvMouseMove(keys, point);
        return;
    }
    const bool inside = GetClientRect().Contains(point);
    // A themed or toolbar button changes its look on hover. The plain button only remembers the
    // pointer and drops its pushed look when the pointer moves off.
    if (!unthemed_ || IsToolbar()) {
        if (inside && !hot_) {
            hot_ = true;
            SetFocusLook(true);
            Invalidate(true);
        } else if (!inside && hot_) {
            HotOff();
        }
    } else if (inside) {
        hot_ = true;
    } else if (hot_) {
        hot_ = false;
        if (IsPushed())
            SendMessage(BM_SETSTATE, FALSE);
    }
}

void TBmpTxtButton::EvLButtonDown(UINT keys, const TPoint& point) {
    TGlyphButton::EvLButtonDown(keys, point);
    SetCapture(GetHandle());
    if (!tooltip_.IsEmpty() && popupShown_) {
        StopPopup();
        popupShown_ = false;
    }
    // Makes a later leave run HotOff even if no move was seen before the press.
    hot_ = true;
    Invalidate(true);
}

void TBmpTxtButton::EvLButtonUp(UINT keys, const TPoint& point) {
    clicked_ = true;
    Invalidate(true);
    // The glyph button's release handling releases the capture and sends the click last: the click's
    // handler may close the window that holds the button.
    TGlyphButton::EvLButtonUp(keys, point);
}

void TBmpTxtButton::EvKeyDown(UINT key, UINT, UINT) {
    TGlyphButton::EvKeyDown(key, 0, 0);
    if (!tooltip_.IsEmpty())
        StopPopup();
    Invalidate(true);
}

void TBmpTxtButton::EvKeyUp(UINT key, UINT, UINT) {
    // The release of Tab arrives at the button that has just received the focus, the key having
    // gone down in the previous control.
    if (key == VK_TAB) {
        keyboardFocus_ = true;
        SetDefault(false);
    }
    Invalidate(true);
    // The click of a space key goes out last.
    TGlyphButton::EvKeyUp(key, 0, 0);
}

LRESULT TBmpTxtButton::EvOtherButtonDown() {
    // The default handling runs first, and its result is what the message returns.
    LRESULT result = DefaultProcessing();
    if (!tooltip_.IsEmpty())
        StopPopup();
    return result;
}

LRESULT TBmpTxtButton::EvMouseLeave() {
    if (!tooltip_.IsEmpty()) {
        StopPopup();
        popupShown_ = false;
    }
    if (hot_)
        HotOff();
    tracking_ = false;
    clicked_ = false;
    // The next hover counts its time from its own start.
    elapsed_ = 0;
    return 0;
}

void TBmpTxtButton::EvTimer(UINT) {
    if (IsPushed() || clicked_) {
        StopPopup();
        return;
    }
    if (tooltip_.IsEmpty())
        return;
    elapsed_ += PopupTick;
    // The first tick shows the popup at 500; the tenth reaches 5000, which is not yet over the
    // limit, and the eleventh closes it, about five seconds after it appeared. popupShown_ stays
    // true, so further moves do not start it again.
    if (elapsed_ > PopupLifetime) {
        StopPopup();
        elapsed_ = 0;
    } else if (!popupShown_) {
        popupShown_ = true;
        POINT cursor{};
        GetCursorPos(&cursor);
        popup_ = std::make_unique<ZEL::Popup>(TPoint(cursor) + ButtonPopupOffset, this, tooltip_);
    }
}

} // namespace ZELControls
