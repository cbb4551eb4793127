/*
 * Draws bevelled frames and copies bitmaps, with or without a mask, straight onto a device context
 * the caller supplies.
 */
#include "controls/FrameDrawing.h"
#include "owl/MemoryDC.h"

using OWL::TColor;
using OWL::TRect;

// Without an outline the frame takes 2 pixels a side, with one 3: (0,0,20,20) gives (2,2,18,18) or
// (3,3,17,17). Since in is read only by the first assignment, in and out may be the same
// rectangle.
void Draw3DFrame(OWL::TDC& dc, const TRect& in, TRect& out, bool raised, bool outline) {
    out = in;
    if (outline) {
        dc.SelectStockObject(BLACK_PEN);
        // LineTo leaves out its end point, so each side starts on the corner the previous one
        // stopped short of.
        dc.MoveTo(out.left, out.top);
        dc.LineTo(out.right - 1, out.top);
        dc.LineTo(out.right - 1, out.bottom - 1);
        dc.LineTo(out.left, out.bottom - 1);
        dc.LineTo(out.left, out.top);
        dc.RestorePen();
        out.Inflate(-1, -1);
    }
    const TColor grey(0x02808080), white(0x02FFFFFF);
    OWL::TPen greyPen(grey, 3), whitePen(white, 2);
    const TColor& farColour = raised ? grey : white;
    OWL::TPen& nearPen = raised ? whitePen : greyPen;
    OWL::TPen& farPen = raised ? greyPen : whitePen;
    int l = out.left, t = out.top, r = out.right - 1, b = out.bottom - 1;
    dc.SelectObject(nearPen);
    dc.MoveTo(l, b - 1);
    dc.LineTo(l, t);
    dc.LineTo(r, t);
    dc.SelectObject(farPen);
    dc.MoveTo(r, t + 1);
    dc.LineTo(r, b);
    dc.LineTo(l, b);
    dc.RestorePen();
    // Set last, these pixels give the shared corners the far colour, whatever the pens left there.
    dc.SetPixel(r, t, farColour);
    dc.SetPixel(l, b, farColour);
    dc.SetPixel(r, b, farColour);
    dc.SetPixel(r - 1, b, farColour);
    dc.SetPixel(r, b - 1, farColour);
    out.Inflate(-2, -2);
}

void BlitWithMask(OWL::TDC& dc, int x, int y, const OWL::TBitmap& image, const OWL::TBitmap* mask) {
    OWL::TMemoryDC source(dc.GetHandle());
    if (mask) {
        source.SelectObject(*mask);
        // White mask pixels keep the destination and black ones clear it. The XOR then adds the
        // image, which must be black wherever the mask is white or it would invert the background.
        dc.BitBlt(TRect(OWL::TPoint(x, y), mask->Size()), source, {}, SRCAND);
        source.RestoreBitmap();
        source.SelectObject(image);
        dc.BitBlt(TRect(OWL::TPoint(x, y), image.Size()), source, {}, SRCINVERT);
        return;
    }
    source.SelectObject(image);
    dc.BitBlt(TRect(OWL::TPoint(x, y), image.Size()), source, {}, SRCCOPY);
}
