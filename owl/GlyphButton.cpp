/*
 * Runs a push button's input and painting in place of the standard control. Mouse, keyboard and
 * focus handlers change the pushed and focus states, which invalidate the window, and Paint then
 * draws from those states. Glyphs are gathered into a cell array that is built when first needed
 * and dropped when a glyph changes. A completed press ends in Click, which notifies the parent.
 */
#include "owl/GlyphButton.h"
#include "owl/MemoryDC.h"
#include "owl/UIBorder.h"
#include "owl/WindowEvents.h"

#include <algorithm>

namespace OWL {

namespace {
constexpr int GlyphTextGap = 4;
}

// A double click is handled as another press, so quick repeated clicks are not lost. Erasing is
// answered as done because the paint hooks fill the client area themselves.
DEFINE_RESPONSE_TABLE1(TGlyphButton, TButton) = {
    EV_WM_PAINT,
    OWL_RESPONSE_ENTRY(WM_ERASEBKGND, 0, 0, LRESULT(1)),
    EV_WM_LBUTTONDOWN,
    OWL_RESPONSE_ENTRY(WM_LBUTTONDBLCLK, 0, 0,
                       (self_.EvLButtonDown(UINT(wParam), OWL_POINT_OF(lParam)), LRESULT(0))),
    EV_WM_LBUTTONUP,
    EV_WM_MOUSEMOVE,
    EV_WM_KEYDOWN,
    EV_WM_KEYUP,
    OWL_RESPONSE_ENTRY(WM_SETFOCUS, 0, 0, (self_.EvFocus(true), LRESULT(0))),
    OWL_RESPONSE_ENTRY(WM_KILLFOCUS, 0, 0, (self_.EvFocus(false), LRESULT(0))),
    OWL_RESPONSE_ENTRY(WM_CAPTURECHANGED, 0, 0, (self_.EvCaptureChanged(), LRESULT(0))),
    OWL_RESPONSE_ENTRY(BM_SETSTATE, 0, 0, self_.EvSetState(wParam)),
    OWL_RESPONSE_ENTRY(BM_GETSTATE, 0, 0, self_.EvGetState()),
    OWL_RESPONSE_ENTRY(BM_SETSTYLE, 0, 0, self_.EvSetStyle(wParam)),
    OWL_RESPONSE_ENTRY(WM_GETDLGCODE, 0, 0, self_.EvGetDlgCode()),
    OWL_RESPONSE_ENTRY(WM_ENABLE, 0, 0, self_.RepaintAfterDefault()),
    OWL_RESPONSE_ENTRY(WM_SETTEXT, 0, 0, self_.RepaintAfterDefault()),
    OWL_RESPONSE_ENTRY(WM_UPDATEUISTATE, 0, 0, self_.RepaintAfterDefault()),
    END_RESPONSE_TABLE,
};

TGlyphButton::TGlyphButton(TWindow* parent, int id, const wchar_t* text, int x, int y, int w, int h, int type,
                           bool isDefault, TModule* module)
    : TButton(parent, id, text, x, y, w, h, isDefault, module), type_(type), default_(isDefault) {}

TGlyphButton::TGlyphButton(TWindow* parent, int resourceId, int type, TModule* module)
    : TButton(parent, resourceId, module), type_(type) {}

TGlyphButton::~TGlyphButton() {
    for (Glyph& glyph : glyphs_)
        ReleaseGlyph(glyph);
}

void TGlyphButton::ReleaseGlyph(Glyph& glyph) {
    if (glyph.owned)
        delete glyph.bitmap;
    glyph = Glyph();
}

bool TGlyphButton::SetGlyph(TBitmap* bitmap, TGlyphKind kind, TAutoDelete autoDelete) {
    // A null bitmap is never owned; passing one clears the face's glyph.
    const bool owned = bitmap && autoDelete == AutoDelete;
    // The glyph it has already keeps the cells made of it (a panel sets its button's glyph every time it
    // refreshes its state).
    if (bitmap && glyphs_[kind].bitmap == bitmap && glyphs_[kind].owned == owned)
        return false;
    ReleaseGlyph(glyphs_[kind]);
    glyphs_[kind] = {bitmap, owned};
    // The cells are rebuilt on the next GetCelArray. Nothing is invalidated here, so a caller that
    // wants the new glyph shown at once must repaint the button.
    cels_.reset();
    return true;
}

const TCelArray* TGlyphButton::GetCelArray() {
    if (!cels_)
        BuildCelArray();
    return cels_.get();
}

void TGlyphButton::BuildCelArray() {
    cels_.reset();
    // The up glyph is required, since it sets the size of the cells. Without it the array stays
    // null and later calls try again.
    if (!glyphs_[gtUp].bitmap || !glyphs_[gtUp].bitmap->IsValid())
        return;
    int count = 1;
    // The count reaches to the highest kind present, so that a kind can serve as an index. With up
    // and disabled glyphs alone it is 3, and cell 1 is left unset; HasCel keeps the painting from
    // choosing it.
    for (int kind = gtDown; kind <= gtDisabled; ++kind)
        if (glyphs_[kind].bitmap)
            count = kind + 1;
    cels_ = std::make_unique<TCelArray>(glyphs_[gtUp].bitmap->Size(), count);
    for (int kind = gtUp; kind < count; ++kind)
        if (glyphs_[kind].bitmap)
            cels_->Set(kind, glyphs_[kind].bitmap->GetHandle());
}

void TGlyphButton::Paint(TDC& dc, bool, TRect&) {
    TRect rect = GetClientRect();
    // The order matters: the outline and the frame each shrink the rectangle, and the face gets
    // what remains.
    PaintDefaultRect(dc, rect);
    PaintFrame(dc, rect);
    PaintFace(dc, rect);
}

void TGlyphButton::LayoutTextGlyph(const TRect& face, TRect& textRect, TRect& glyphRect) {
    const TSize text = textRect.Size();
    const TSize glyph = glyphRect.Size();
    // The gap counts only when there is both a glyph and a caption, so either one alone is truly
    // centred.
    const int gap = (text.cx > 0 && glyph.cx > 0) ? GlyphTextGap : 0;
    // In a face 100 wide with a glyph of 16 and a caption of 40, the left margin is (100 - 60) / 2
    // = 20. The glyph starts at 20 and the caption at 40.
    const int left = face.left + (face.Width() - (glyph.cx + gap + text.cx)) / 2;
    glyphRect = TRect(TPoint(left, face.top + (face.Height() - glyph.cy) / 2), glyph);
    textRect = TRect(TPoint(left + glyph.cx + gap, face.top + (face.Height() - text.cy) / 2), text);
}

void TGlyphButton::PaintFrame(TDC& dc, TRect& rect) {
    rect = TUIBorder(rect, pushed_ ? TUIBorder::ButtonDown : TUIBorder::ButtonUp).Paint(dc);
}

void TGlyphButton::PaintDefaultRect(TDC& dc, TRect& rect) {
    if (!default_)
        return;
    ::FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    rect.Inflate(-1, -1);
}

void TGlyphButton::PaintFace(TDC& dc, const TRect& rect) {
    PaintPlainFace(dc, rect);
}

// DrawFocusRect inverts pixels, so a second call on the same spot would erase the rectangle. It
// works here because the face is filled anew before each call.
void TGlyphButton::PaintFocusRect(TDC& dc, const TRect& face) {
    TRect focus = face.InflatedBy(-2, -2);
    ::DrawFocusRect(dc, &focus);
}

void TGlyphButton::PaintPlainFace(TDC& dc, const TRect& rect) {
    dc.FillSolidRect(rect, TColor::Sys3dFace());
    const int shift = pushed_ ? 1 : 0;
    TRect glyphRect;
    const TCelArray* cels = GetCelArray();
    if (cels)
        glyphRect = TRect(TPoint(0, 0), cels->CelSize());
    const std::wstring text = showText_ ? GetWindowText() : std::wstring();
    TRect textRect;
    HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // The font must be selected before the caption is measured, or the layout would use another
    // font's widths. A null font means the control uses the system font, and the context is left
    // as it is.
    HGDIOBJ oldFont = font ? ::SelectObject(dc, font) : nullptr;
    // DT_CALCRECT draws nothing and sets the rectangle to the caption's size. Without a caption it
    // stays empty and takes no room in the layout.
    if (!text.empty())
        dc.DrawText(text.c_str(), -1, textRect, DT_CALCRECT | DT_SINGLELINE);
    LayoutTextGlyph(rect, textRect, glyphRect);
    if (cels) {
        TMemoryDC memory(dc);
        memory.SelectObject(cels->GetBitmap());
        // The disabled look goes before the pushed one, and a face without its own glyph falls
        // back to the up cell.
        const bool disabled = !IsWindowEnabled() && HasCel(gtDisabled);
        const TRect cel = cels->CelRect(disabled ? gtDisabled : (pushed_ && HasCel(gtDown) ? gtDown : gtUp));
        dc.BitBlt(glyphRect.OffsetBy(shift, shift), memory, cel.TopLeft());
    }
    if (!text.empty()) {
        const int mode = dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(IsWindowEnabled() ? TColor::SysBtnText() : TColor::SysGrayText());
        TRect placed = textRect.OffsetBy(shift, shift);
        dc.DrawText(text.c_str(), -1, placed, DT_SINGLELINE);
        dc.SetBkMode(mode);
    }
    if (oldFont)
        ::SelectObject(dc, oldFont);
    if (focusLook_)
        PaintFocusRect(dc, rect);
}

// Returning early on an unchanged state spares repaints, as mouse moves and key repeats call this
// again and again.
void TGlyphButton::SetPushed(bool pushed) {
    if (pushed_ == pushed)
        return;
    pushed_ = pushed;
    Invalidate(false);
}

// The message is sent, not posted, so the parent's handler runs before this returns and may even
// destroy the button. Callers therefore do this last and touch no member afterwards.
void TGlyphButton::Click() {
    if (HWND parent = ::GetParent(Handle))
        ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetId(), BN_CLICKED), reinterpret_cast<LPARAM>(Handle));
}

void TGlyphButton::EvLButtonDown(UINT, const TPoint&) {
    if (::GetFocus() != Handle)
        SetFocus();
    tracking_ = true;
    ::SetCapture(Handle);
    SetPushed(true);
}

void TGlyphButton::EvLButtonUp(UINT, const TPoint& point) {
    const bool wasTracking = tracking_;
    // Tracking ends before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED
    // at once. With tracking still on, EvCaptureChanged would clear the pushed state and the click
    // would be lost.
    tracking_ = false;
    if (::GetCapture() == Handle)
        ::ReleaseCapture();
    // Releasing the mouse outside the button cancels the click.
    const bool click = wasTracking && pushed_ && GetClientRect().Contains(point);
    SetPushed(false);
    if (click)
        Click();
}

// Dragging off the button lifts it and dragging back presses it again, while the capture keeps the
// moves coming.
void TGlyphButton::EvMouseMove(UINT, const TPoint& point) {
    if (tracking_)
        SetPushed(GetClientRect().Contains(point));
}

void TGlyphButton::EvKeyDown(UINT key, UINT, UINT) {
    if (key == VK_SPACE)
        SetPushed(true);
}

void TGlyphButton::EvKeyUp(UINT key, UINT, UINT) {
    // A space released here but pressed elsewhere finds the button not pushed and makes no click.
    if (key == VK_SPACE && pushed_) {
        SetPushed(false);
        Click();
    }
}

void TGlyphButton::EvFocus(bool on) {
    focusLook_ = on;
    // Losing the focus cancels a press made with the space bar; a mouse press under way is left to
    // the capture handling.
    if (!on && !tracking_)
        SetPushed(false);
    Invalidate(false);
}

void TGlyphButton::EvCaptureChanged() {
    // Another window took the capture, so no button-up will arrive here; the press is dropped
    // without a click.
    if (tracking_ && ::GetCapture() != Handle) {
        tracking_ = false;
        SetPushed(false);
    }
}

// Changes the look alone; the parent is not notified.
LRESULT TGlyphButton::EvSetState(WPARAM pushed) {
    SetPushed(pushed != 0);
    return 0;
}

LRESULT TGlyphButton::EvGetState() {
    return (pushed_ ? BST_PUSHED : 0) | (focusLook_ ? BST_FOCUS : 0);
}

LRESULT TGlyphButton::EvSetStyle(WPARAM style) {
    // The low four bits of the style hold the button's type. The message still goes to the default
    // handling, which updates the window's own style.
    default_ = (style & 0x0F) == BS_DEFPUSHBUTTON;
    return RepaintAfterDefault();
}

// The dialog manager reads this answer to find the default button and to move that role as the
// focus changes.
LRESULT TGlyphButton::EvGetDlgCode() {
    return DLGC_BUTTON | (default_ ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

LRESULT TGlyphButton::RepaintAfterDefault() {
    // The standard handling goes first because it may draw the button its own way; the repaint
    // then covers that and shows the new state.
    LRESULT result = DefaultProcessing();
    Invalidate(false);
    return result;
}

} // namespace OWL
