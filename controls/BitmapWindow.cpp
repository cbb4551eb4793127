/*
 * Shows a bitmap in a static control. Loading or replacing the bitmap and changing the mode lead
 * to Layout, which may resize the window and then records its size in imageRect_; Paint places the
 * picture by that rectangle and lets the current border painter draw over it. Before the window
 * exists the setters only store their values, and SetupWindow does the first layout.
 */
#include "controls/BitmapWindow.h"
#include "controls/BitmapPlacement.h"
#include "controls/LibraryModule.h"
#include "owl/MemoryDC.h"
#include "owl/WindowEvents.h"

using OWL::TRect;

namespace ZELControls {

namespace {
constexpr int WarningPictureId = 1002;

std::unique_ptr<OWL::TBitmap> LoadLibraryBitmap(int resId) {
    if (!resId)
        return nullptr;
    // A resource that fails to load gives null, the same as id 0, so the rest of the class needs
    // only one test for "no bitmap".
    auto bitmap = std::make_unique<OWL::TBitmap>(LibraryModule(), resId);
    return bitmap->IsValid() ? std::move(bitmap) : nullptr;
}
} // namespace

DEFINE_RESPONSE_TABLE1(BitmapWindow, TStatic) = {
    EV_WM_PAINT,
    END_RESPONSE_TABLE,
};

BitmapWindow::BitmapWindow(OWL::TWindow* parent, int id, int bitmapResId, int layoutMode)
    : TStatic(parent, id), layoutMode_(layoutMode), bitmap_(LoadLibraryBitmap(bitmapResId)) {}

BitmapWindow::BitmapWindow(OWL::TWindow* parent, OWL::TBitmap* bitmap)
    : TStatic(parent, WarningPictureId), layoutMode_(SizeToBitmap), bitmap_(bitmap) {}

BitmapWindow::~BitmapWindow() {
    painter_.reset();
    bitmap_.reset();
}

void BitmapWindow::SetBitmap(int bitmapResId) {
    bitmap_ = LoadLibraryBitmap(bitmapResId);
    if (!GetHandle())
        return;
    Layout();
    Invalidate(true);
}

void BitmapWindow::SetLayoutMode(int mode) {
    layoutMode_ = mode;
    if (GetHandle())
        Layout();
}

void BitmapWindow::SetShadowBorder(int kind) {
    // A single painter is held, so this also replaces or removes a border set through SetUIBorder.
    if (kind == 1)
        painter_ = std::make_unique<Sys3DShadowBorderPainter>();
    else
        painter_.reset();
}

void BitmapWindow::SetUIBorder(OWL::TUIBorder::TStyle style, UINT flags) {
    painter_ = std::make_unique<TUIBorderPainter>(style, flags);
}

void BitmapWindow::SetupWindow() {
    TStatic::SetupWindow();
    // With SS_NOTIFY a static control reports clicks to its parent.
    ModifyStyle(0, SS_NOTIFY);
    Layout();
}

void BitmapWindow::Layout() {
    // Only this mode changes the window itself; without a bitmap it shrinks to nothing. The window
    // rectangle is in screen coordinates, while a child is positioned in its parent's client
    // coordinates, hence the conversion.
    if (layoutMode_ == SizeToBitmap) {
        OWL::TSize size = bitmap_ ? bitmap_->Size() : OWL::TSize();
        TRect rect = GetWindowRect();
        OWL::TPoint origin = rect.TopLeft();
        if (HWND parent = ::GetParent(GetHandle()))
            ::ScreenToClient(parent, &origin);
        SetWindowPos(nullptr, origin.x, origin.y, size.cx, size.cy, SWP_NOZORDER);
    }
    // Taken after the resize above, so that the picture is placed by the new size.
    imageRect_ = TRect(OWL::TPoint(), GetWindowRect().Size());
}

void BitmapWindow::Paint(OWL::TDC& dc, bool, TRect& rect) {
    dc.FillSolidRect(rect, OWL::TColor::Sys3dFace());
    if (!bitmap_)
        return;

    // The picture keeps its own place; a partial repaint only redraws the part inside the painted rectangle.
    BitmapPlacement placement = PlaceBitmap(layoutMode_, bitmap_->Size(), imageRect_.Size());
    int saved = SaveDC(dc);
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    {
        OWL::TMemoryDC memory(dc.GetHandle());
        memory.SelectObject(*bitmap_);
        // The key colour is read from the bitmap's own corner, even when the placement shows
        // another part of it.
        OWL::TColor transparent = memory.GetPixel(0, 0);
        if (!dc.TransparentBlt(placement.destination, memory, placement.source, transparent))
            dc.BitBlt(TRect(placement.destination.TopLeft(), placement.source.Size()), memory,
                      placement.source.TopLeft());
    }
    if (painter_)
        painter_->Paint(dc, imageRect_);
    RestoreDC(dc, saved);
}

void BitmapWindow::BorderPainter::Paint(OWL::TDC& dc, const TRect& rect) {
    SelectPen(dc);
    // Right and bottom lie just outside the rectangle, so the outline runs one pixel inside them:
    // for 60 by 40 at the origin, through (59, 0), (59, 39) and (0, 39).
    dc.MoveTo(rect.left, rect.top);
    dc.LineTo(rect.right - 1, rect.top);
    dc.LineTo(rect.right - 1, rect.bottom - 1);
    dc.LineTo(rect.left, rect.bottom - 1);
    dc.LineTo(rect.left, rect.top);
    RestorePen(dc);
}

void BitmapWindow::Sys3DShadowBorderPainter::SelectPen(OWL::TDC& dc) {
    pen_ = std::make_unique<OWL::TPen>(OWL::TColor::Sys3dShadow(), 1);
    dc.SelectObject(*pen_);
}

void BitmapWindow::Sys3DShadowBorderPainter::RestorePen(OWL::TDC& dc) {
    // The pen must leave the DC before it is deleted.
    dc.RestorePen();
    pen_.reset();
}

// Replaces the whole outline drawing, which is why this painter's pen hooks are empty.
void BitmapWindow::TUIBorderPainter::Paint(OWL::TDC& dc, const TRect& rect) {
    OWL::TUIBorder(rect, style_, flags_).Paint(dc);
}

} // namespace ZELControls
