// A static control that shows one bitmap on the dialog background, with the colour of its top-left pixel
// drawn transparent and an optional border.
#pragma once

#include "owl/Bitmap.h"
#include "owl/DC.h"
#include "owl/Pen.h"
#include "owl/Static.h"
#include "owl/UIBorder.h"

#include <memory>

namespace ZELControls {

class BitmapWindow : public OWL::TStatic {
public:
    enum LayoutMode {
        Bottom = 1,       // a taller bitmap shows its bottom part
        Centre = 2,       // a larger bitmap shows its middle part
        Stretch = 3,      // the whole bitmap stretched onto the window
        SizeToBitmap = 4, // the window takes the bitmap's size
    };

    // Draws an outline along a rectangle with the pen the painter selects.
    class BorderPainter {
    public:
        virtual ~BorderPainter() = default;
        virtual void Paint(OWL::TDC& dc, const OWL::TRect& rect);

    protected:
        virtual void SelectPen(OWL::TDC& dc) = 0;
        virtual void RestorePen(OWL::TDC& dc) = 0;
    };

    // A one-pixel outline in the system's 3D shadow colour.
    class Sys3DShadowBorderPainter : public BorderPainter {
    protected:
        void SelectPen(OWL::TDC& dc) override;
        void RestorePen(OWL::TDC& dc) override;

    private:
        std::unique_ptr<OWL::TPen> pen_;
    };

    // A 3D border of a style.
    class TUIBorderPainter : public BorderPainter {
    public:
        TUIBorderPainter(OWL::TUIBorder::TStyle style, UINT flags) : style_(style), flags_(flags) {}
        void Paint(OWL::TDC& dc, const OWL::TRect& rect) override;

    protected:
        void SelectPen(OWL::TDC&) override {}
        void RestorePen(OWL::TDC&) override {}

    private:
        OWL::TUIBorder::TStyle style_;
        UINT flags_;
    };

    // Binds to the dialog control id; a bitmap resource id other than 0 is loaded from the library's module.
    BitmapWindow(OWL::TWindow* parent, int id, int bitmapResId, int layoutMode);
    // Takes the bitmap over and binds to control 1002, sized to the bitmap.
    BitmapWindow(OWL::TWindow* parent, OWL::TBitmap* bitmap);
    ~BitmapWindow() override;

    // Replaces the bitmap (0: none), lays the window out again and repaints it.
    void SetBitmap(int bitmapResId);
    void SetLayoutMode(int mode);
    // Kind 1 installs the shadow outline; any other kind removes the painter.
    void SetShadowBorder(int kind);
    void SetUIBorder(OWL::TUIBorder::TStyle style, UINT flags);

    const OWL::TBitmap* GetBitmap() const { return bitmap_.get(); }

protected:
    void SetupWindow() override;
    void Paint(OWL::TDC& dc, bool erase, OWL::TRect& rect) override;

private:
    void Layout();

    int layoutMode_;
    std::unique_ptr<OWL::TBitmap> bitmap_;
    OWL::TRect imageRect_;
    std::unique_ptr<BorderPainter> painter_;

    DECLARE_RESPONSE_TABLE(BitmapWindow);
};

} // namespace ZELControls
