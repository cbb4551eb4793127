// The bitmap window as a real control of a dialog: its size, its transparent colour, its border and a
// partial repaint.
#include "controls/BitmapWindow.h"
#include "controls/LibraryModule.h"
#include "owl/Dialog.h"
#include "owl/MemoryDC.h"
#include "owl/WindowDCs.h"

#include <gtest/gtest.h>

using OWL::TColor;
using OWL::TRect;
using ZELControls::BitmapWindow;

namespace {

// Template shared by the tests below; each attaches its bitmap windows to the dialog object first,
// and only `Create` gives them real windows to size and paint.
constexpr int PictureDialog = 300;
constexpr int MarkerBitmap = 201;
const TColor MarkerRed(220, 0, 0);
const TColor MarkerWhite(255, 255, 255);
const TColor Blue(0, 0, 255);

// A bitmap window whose painting the test calls itself.
struct Probe : BitmapWindow {
    using BitmapWindow::BitmapWindow;
    using BitmapWindow::Paint;
};

// A canvas of w by h pixels, filled blue, that a probe paints on.
struct Canvas {
    // The blue fill is the untouched state: a pixel that is still blue after `Paint` was not
    // drawn, which the partial repaint test relies on.
    Canvas(int w, int h) : bits(Screen(), w, h) {
        dc.SelectObject(bits);
        dc.FillSolidRect(TRect(0, 0, w, h), Blue);
    }
    // The static device context stays alive until the program ends, so the handle returned here
    // remains valid for every later canvas.
    static HDC Screen() {
        static OWL::TScreenDC screen;
        return screen;
    }
    // Declared before `dc` so that it is destroyed after it: the device context lets go of the
    // bitmap before the bitmap itself is deleted.
    OWL::TBitmap bits;
    OWL::TMemoryDC dc;
};

TRect ClientSize(const OWL::TWindow& window) {
    return window.GetClientRect();
}

TEST(BitmapWindow, SizeToBitmapTakesTheBitmapsSizeAtSetup) {
    OWL::TDialog dialog(nullptr, PictureDialog);
    HDC screen = Canvas::Screen();
    auto* large = new OWL::TBitmap(screen, 32, 32);
    BitmapWindow picture(&dialog, large);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(ClientSize(picture).Size(), OWL::TSize(32, 32)) << "whatever size the template gave it";
    EXPECT_TRUE(picture.GetStyle() & SS_NOTIFY);
    EXPECT_EQ(picture.GetBitmap(), large);

    // The size follows the new bitmap at once, from 32 by 32 to 12 by 12, with no repaint in
    // between; id 0 then removes the picture and collapses the client area to nothing.
    picture.SetBitmap(MarkerBitmap);
    EXPECT_EQ(ClientSize(picture).Size(), OWL::TSize(12, 12));
    picture.SetBitmap(0);
    EXPECT_EQ(ClientSize(picture).Size(), OWL::TSize(0, 0));
}

TEST(BitmapWindow, TheTopLeftColourShowsTheFaceColour) {
    OWL::TDialog dialog(nullptr, PictureDialog);
    Probe picture(&dialog, 1002, MarkerBitmap, BitmapWindow::SizeToBitmap);
    ASSERT_TRUE(dialog.Create());
    // A canvas of the bitmap's own size makes canvas coordinates equal to bitmap coordinates in
    // the checks below.
    Canvas canvas(12, 12);
    TRect all(0, 0, 12, 12);
    picture.Paint(canvas.dc, true, all);
    EXPECT_EQ(canvas.dc.GetPixel(0, 0), TColor::Sys3dFace()) << "the green corner is transparent";
    EXPECT_EQ(canvas.dc.GetPixel(1, 5), MarkerRed);
    EXPECT_EQ(canvas.dc.GetPixel(5, 3), MarkerWhite);
}

TEST(BitmapWindow, APartialRepaintDrawsThePictureInItsOwnPlace) {
    OWL::TDialog dialog(nullptr, PictureDialog);
    Probe picture(&dialog, 1002, MarkerBitmap, BitmapWindow::SizeToBitmap);
    ASSERT_TRUE(dialog.Create());
    Canvas canvas(12, 12);
    // Covers columns 5 to 11 and rows 2 to 11. Squeezed into it, the picture would show its column
    // 0 at x = 5; drawn in place, it shows its column 5 there.
    TRect part(5, 2, 12, 12);
    picture.Paint(canvas.dc, false, part);
    EXPECT_EQ(canvas.dc.GetPixel(5, 3), MarkerWhite) << "the bitmap's own pixel, not a squeezed copy";
    EXPECT_EQ(canvas.dc.GetPixel(10, 6), MarkerRed);
    EXPECT_EQ(canvas.dc.GetPixel(1, 5), Blue) << "nothing is drawn outside the painted rectangle";
    EXPECT_EQ(canvas.dc.GetPixel(6, 1), Blue);
}

TEST(BitmapWindow, BorderPainters) {
    OWL::TDialog dialog(nullptr, PictureDialog);
    Probe picture(&dialog, 1002, MarkerBitmap, BitmapWindow::SizeToBitmap);
    Probe empty(&dialog, 1003, 0, BitmapWindow::Stretch);
    ASSERT_TRUE(dialog.Create());
    TRect all(0, 0, 12, 12);

    picture.SetShadowBorder(1);
    // Each border kind gets a fresh canvas, so nothing left by the painter before it can satisfy a
    // check.
    Canvas shadowed(12, 12);
    picture.Paint(shadowed.dc, true, all);
    EXPECT_EQ(shadowed.dc.GetPixel(0, 0), TColor::Sys3dShadow());
    EXPECT_EQ(shadowed.dc.GetPixel(11, 11), TColor::Sys3dShadow());

    picture.SetShadowBorder(2);
    Canvas plain(12, 12);
    picture.Paint(plain.dc, true, all);
    EXPECT_EQ(plain.dc.GetPixel(0, 0), TColor::Sys3dFace()) << "kind 2 removes the painter";

    picture.SetUIBorder(OWL::TUIBorder::Plain, 0);
    Canvas framed(12, 12);
    picture.Paint(framed.dc, true, all);
    EXPECT_EQ(framed.dc.GetPixel(0, 6), TColor::System(COLOR_WINDOWFRAME));

    // Without a bitmap only the face colour is painted, even with a painter installed.
    empty.SetShadowBorder(1);
    // With the shadow painter run, the corner would have the shadow colour; the face colour there
    // proves it was skipped.
    Canvas nothing(12, 12);
    empty.Paint(nothing.dc, true, all);
    EXPECT_EQ(nothing.dc.GetPixel(0, 0), TColor::Sys3dFace());
    EXPECT_EQ(nothing.dc.GetPixel(6, 6), TColor::Sys3dFace());
}

TEST(BitmapWindow, StretchAndCentreModes) {
    OWL::TDialog dialog(nullptr, PictureDialog);
    Probe stretched(&dialog, 1002, MarkerBitmap, BitmapWindow::Stretch);
    ASSERT_TRUE(dialog.Create());
    TRect client = stretched.GetClientRect();
    // More than twice the bitmap's 12 pixels, so stretching really enlarges it, and centring
    // leaves a margin of at least 6 columns for the `left - 2` check.
    ASSERT_GT(client.Width(), 24);
    Canvas canvas(client.Width(), client.Height());
    stretched.Paint(canvas.dc, true, client);
    // In a client of 48 by 48 this is pixel (23, 16), which scales back to (5, 4) in the bitmap;
    // (1, 1) scales back to the transparent corner (0, 0).
    EXPECT_EQ(canvas.dc.GetPixel(client.Width() / 2 - 1, client.Height() / 3), MarkerWhite);
    EXPECT_EQ(canvas.dc.GetPixel(1, 1), TColor::Sys3dFace());

    stretched.SetLayoutMode(BitmapWindow::Centre);
    Canvas centred(client.Width(), client.Height());
    stretched.Paint(centred.dc, true, client);
    // A width of 48 gives left = 18, so x = 23 shows the bitmap's column 5 unscaled, and x = 16
    // lies in the margin.
    int left = (client.Width() - 12) / 2, top = (client.Height() - 12) / 2;
    EXPECT_EQ(centred.dc.GetPixel(left + 5, top + 3), MarkerWhite);
    EXPECT_EQ(centred.dc.GetPixel(left - 2, top + 5), TColor::Sys3dFace());
}

} // namespace
