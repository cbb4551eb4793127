// The drawing wrappers on memory contexts: borders, transparent copies and font copies.
#include "owl/Bitmap.h"
#include "owl/Font.h"
#include "owl/MemoryDC.h"
#include "owl/UIBorder.h"

#include <gtest/gtest.h>

using namespace OWL;

namespace {

TEST(Gdi, BordersAnswerTheRectangleInsideThem) {
    TMemoryDC dc;
    TBitmap canvas(TMemoryDC().GetHandle(), 20, 20);
    dc.SelectObject(canvas);
    const TRect frame(0, 0, 20, 20);
    // A raised button edge takes two pixels on each side, so 0 to 20 becomes 2 to 18. The plain
    // border takes one, and None gives the frame back unchanged.
    EXPECT_EQ(TUIBorder(frame, TUIBorder::ButtonUp).Paint(dc), TRect(2, 2, 18, 18));
    EXPECT_EQ(TUIBorder(frame, TUIBorder::Plain).Paint(dc), TRect(1, 1, 19, 19));
    EXPECT_EQ(TUIBorder(frame, TUIBorder::None).Paint(dc), frame);
}

TEST(Gdi, TransparentCopyKeepsTheTargetWhereTheSourceHasTheKeyColour) {
    HDC screen = GetDC(nullptr);
    // Declared before the contexts, so the bitmaps are destroyed after the contexts they are
    // selected into. The screen context is needed just to create them.
    TBitmap sourceBits(screen, 4, 4), targetBits(screen, 4, 4);
    ReleaseDC(nullptr, screen);
    TMemoryDC source, target;
    source.SelectObject(sourceBits);
    target.SelectObject(targetBits);
    source.FillSolidRect(TRect(0, 0, 4, 4), TColor(0, 255, 0));
    source.SetPixel(2, 2, TColor(255, 0, 0));
    target.FillSolidRect(TRect(0, 0, 4, 4), TColor(0, 0, 255));

    // Green is the key colour. Pixel (0, 0) of the source is green, so the target's blue stays
    // there; pixel (2, 2) is red and is copied over.
    ASSERT_TRUE(target.TransparentBlt(TRect(0, 0, 4, 4), source, TRect(0, 0, 4, 4), TColor(0, 255, 0)));
    EXPECT_EQ(target.GetPixel(0, 0), TColor(0, 0, 255));
    EXPECT_EQ(target.GetPixel(2, 2), TColor(255, 0, 0));
}

TEST(Gdi, AFontCopyIsANewFontWithTheSameDescription) {
    TDefaultGUIFont2 gui;
    TFont copy(gui);
    // Different handles with equal height and face name show that the copy made a font of its own
    // and does not share the handle.
    EXPECT_NE(copy.GetHandle(), gui.GetHandle());
    LOGFONTW a = gui.GetObject(), b = copy.GetObject();
    EXPECT_EQ(a.lfHeight, b.lfHeight);
    EXPECT_STREQ(a.lfFaceName, b.lfFaceName);
}

} // namespace
