// A push button with a glyph and its caption, drawn in the push-button or toolbar-button visual style
// when themes are in use and in the classic 3D look otherwise. Resting the mouse on it shows its tooltip
// text in a small popup.
#pragma once

#include "controls/Popup.h"
#include "owl/GlyphButton.h"
#include "utility/String.h"

#include <uxtheme.h>

#include <memory>

namespace ZELControls {

class TBmpTxtButton : public OWL::TGlyphButton {
public:
    enum ThemeKind { ButtonTheme = 0, ToolbarTheme = 1 };

    // A button with an empty caption at a place; theme kind 1 gives the toolbar look, any other value the
    // push-button look. Without a tab stop the button is left out of the Tab order.
    TBmpTxtButton(OWL::TWindow* parent, int id, int x, int y, int w, int h, int themeKind, bool tabStop,
                  const ZEL::String& tooltip, bool isDefault, OWL::TModule* module = nullptr);
    // Attaches to a button of the dialog template, in the push-button look.
    TBmpTxtButton(OWL::TWindow* parent, int resourceId, const ZEL::String& tooltip,
                  OWL::TModule* module = nullptr);
    ~TBmpTxtButton() override;

    // A bitmap resource of the button's module, its light grey face shown in the current face colour.
    void SetGlyphResource(int resId);
    // A bitmap of the caller's; with NoAutoDelete the caller keeps it.
    void SetGlyphBitmap(OWL::TBitmap* bitmap, TGlyphKind kind, OWL::TAutoDelete autoDelete);
    // Opens the theme data on Windows XP or later; the button draws in the classic look without it.
    void OpenTheme();

    // The text of the hover popup (not the caption).
    void SetTooltipText(const ZEL::String& text) { tooltip_ = text; }
    const ZEL::String& GetTooltipText() const { return tooltip_; }

    bool IsThemed() const { return !unthemed_; }
    bool IsHot() const { return hot_; }
    const wchar_t* GetThemeClass() const { return themeClass_; }

protected:
    void SetupWindow() override;
    void PaintFrame(OWL::TDC& dc, OWL::TRect& rect) override;
    void PaintDefaultRect(OWL::TDC& dc, OWL::TRect& rect) override;
    void PaintFace(OWL::TDC& dc, const OWL::TRect& rect) override;
    void PaintFocusRect(OWL::TDC& dc, const OWL::TRect& face) override;
    void PaintPlainFace(OWL::TDC& dc, const OWL::TRect& rect) override;

private:
    bool IsToolbar() const;
    bool ClassicButtonLook() const { return unthemed_ && !IsToolbar(); }
    int ThemeState();
    void PaintContent(OWL::TDC& dc, const OWL::TRect& face, bool themed);
    void PaintGlyph(OWL::TDC& dc, const OWL::TRect& glyphRect);
    void PaintCaption(OWL::TDC& dc, const std::wstring& text, const OWL::TRect& textRect);
    void HotOff();
    void StopPopup();
    void CloseTheme();

    void EvMouseMove(UINT keys, const OWL::TPoint& point);
    void EvLButtonDown(UINT keys, const OWL::TPoint& point);
    void EvLButtonUp(UINT keys, const OWL::TPoint& point);
    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);
    void EvKeyUp(UINT key, UINT repeatCount, UINT flags);
    LRESULT EvOtherButtonDown();
    LRESULT EvMouseLeave();
    void EvTimer(UINT id);
    LRESULT EvThemeChanged();

    HTHEME theme_ = nullptr;
    bool unthemed_ = true;
    bool hot_ = false;
    bool clicked_ = false;
    bool keyboardFocus_ = false;
    bool tracking_ = false;
    const wchar_t* themeClass_;
    ZEL::String tooltip_;
    std::unique_ptr<ZEL::Popup> popup_;
    bool popupShown_ = false;
    UINT_PTR popupTimer_ = 0;
    int elapsed_ = 0;

    DECLARE_RESPONSE_TABLE(TBmpTxtButton);
};

} // namespace ZELControls
