// A push button that paints itself: a glyph (a small bitmap) beside its caption.
//
// The button keeps its own pushed, focus-look and default-button states and paints through a series of
// hooks that a derived class can replace: the frame, the default-button frame, the face (by default the
// plain face: the face colour, the glyph and the caption) and the focus rectangle. A click sends the
// parent BN_CLICKED as a standard button does.
#pragma once

#include "owl/Bitmap.h"
#include "owl/Button.h"
#include "owl/CelArray.h"
#include "owl/DC.h"

#include <memory>

namespace OWL {

class TGlyphButton : public TButton {
public:
    // Type values: the built-in glyph sets of the class library; 16 is a button whose glyph its user sets.
    enum TGlyphType { btCustom = 16 };
    // Which face a glyph is for.
    enum TGlyphKind { gtUp = 0, gtDown = 1, gtDisabled = 2 };

    TGlyphButton(TWindow* parent, int id, const wchar_t* text, int x, int y, int w, int h,
                 int type = btCustom, bool isDefault = false, TModule* module = nullptr);
    TGlyphButton(TWindow* parent, int resourceId, int type = btCustom, TModule* module = nullptr);
    ~TGlyphButton() override;

    // The glyph of a face; with AutoDelete the button deletes the bitmap object, else its owner keeps it.
    // False when the face had that glyph already.
    bool SetGlyph(TBitmap* bitmap, TGlyphKind kind = gtUp, TAutoDelete autoDelete = AutoDelete);

    int GetType() const { return type_; }
    bool IsPushed() const { return pushed_; }
    bool HasFocusLook() const { return focusLook_; }
    void SetFocusLook(bool on) { focusLook_ = on; }
    bool IsDefault() const { return default_; }
    void SetDefault(bool on) { default_ = on; }
    // Whether the caption is shown beside the glyph.
    bool ShowsText() const { return showText_; }
    void SetShowText(bool on) { showText_ = on; }
    // The glyph's cells, at the index of their kind; null without an up glyph.
    const TCelArray* GetCelArray();
    bool HasCel(TGlyphKind kind) const { return glyphs_[kind].bitmap != nullptr; }

protected:
    void Paint(TDC& dc, bool erase, TRect& rect) override;

    // Places the glyph and the caption, measured at their sizes, centred together in the face.
    virtual void LayoutTextGlyph(const TRect& face, TRect& textRect, TRect& glyphRect);
    // The 3D border, pushed or not; the rectangle becomes the part inside it.
    virtual void PaintFrame(TDC& dc, TRect& rect);
    // A dark outline for the default button; the rectangle becomes the part inside it.
    virtual void PaintDefaultRect(TDC& dc, TRect& rect);
    virtual void PaintFace(TDC& dc, const TRect& rect);
    virtual void PaintFocusRect(TDC& dc, const TRect& face);
    // Builds the cells from the glyphs.
    virtual void BuildCelArray();
    // The face colour, the glyph's cell and the caption, moved by a pixel while pushed, and the focus
    // rectangle with the focus look.
    virtual void PaintPlainFace(TDC& dc, const TRect& rect);

    // The button's handling of the user's input, for the handlers of derived classes to call.
    void EvLButtonDown(UINT keys, const TPoint& point);
    void EvLButtonUp(UINT keys, const TPoint& point);
    void EvMouseMove(UINT keys, const TPoint& point);
    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);
    void EvKeyUp(UINT key, UINT repeatCount, UINT flags);

private:
    void SetPushed(bool pushed);
    void Click();
    LRESULT EvSetState(WPARAM pushed);
    LRESULT EvGetState();
    LRESULT EvSetStyle(WPARAM style);
    LRESULT EvGetDlgCode();
    void EvFocus(bool on);
    LRESULT RepaintAfterDefault();
    void EvCaptureChanged();

    struct Glyph {
        TBitmap* bitmap = nullptr;
        bool owned = false;
    };
    void ReleaseGlyph(Glyph& glyph);

    int type_;
    bool pushed_ = false;
    bool focusLook_ = false;
    bool default_ = false;
    bool showText_ = true;
    bool tracking_ = false;
    Glyph glyphs_[3];
    std::unique_ptr<TCelArray> cels_;

    DECLARE_RESPONSE_TABLE(TGlyphButton);
};

} // namespace OWL
