// The small shared pieces: dialog font sizes by language, the fonts themselves, nice numbers and frames.
#include "controls/DialogFont.h"
#include "controls/FrameDrawing.h"
#include "controls/GuiFonts.h"
#include "controls/LibraryModule.h"
#include "controls/MediaFolder.h"
#include "controls/NiceNumber.h"
#include "owl/Application.h"
#include "owl/MemoryDC.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Helpers, DialogFontSizeFollowsThePrimaryLanguage) {
    struct Case {
        LANGID language;
        int points;
    } cases[] = {
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), 10},
        {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), 10},
        {MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), 12},
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), 12},
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL), 12},
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_HONGKONG), 12},
        {MAKELANGID(LANG_KOREAN, SUBLANG_DEFAULT), 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialogFontPointSizeFor(c.language), c.points) << std::hex << c.language;

    // Must stay above the TApplication: once that object exists its language decides the size, 12
    // points for Japanese.
    EXPECT_EQ(DialogFontPointSize(), 10) << "without an application";
    OWL::TApplication japanese(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    EXPECT_EQ(DialogFontPointSize(), 12);
}

TEST(Helpers, TheDialogFontIsBuiltAsTheTableSays) {
    HDC screen = GetDC(nullptr);
    // Points become pixels as points * dpi / 72, rounded to the nearest: 10 points at 96 dpi give
    // 13. The expected height is positive, which GDI takes as the cell height.
    int expectedHeight = MulDiv(10, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);

    std::unique_ptr<OWL::TFont> font;
    MakeDialogFont(font, nullptr, true, true);
    ASSERT_TRUE(font && font->IsValid());
    LOGFONTW description = font->GetObject();
    EXPECT_EQ(description.lfHeight, expectedHeight);
    EXPECT_EQ(description.lfWeight, FW_BOLD);
    EXPECT_TRUE(description.lfUnderline);
    EXPECT_FALSE(description.lfItalic);
    EXPECT_EQ(description.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(description.lfPitchAndFamily, 0x22);
    EXPECT_STREQ(description.lfFaceName, L"MS Shell Dlg 2");

    // The same pointer again: the bold, underlined font must give way to the new one instead of
    // being kept.
    MakeDialogFont(font, nullptr, false, false);
    EXPECT_EQ(font->GetObject().lfWeight, FW_NORMAL);
    EXPECT_FALSE(font->GetObject().lfUnderline);

    OWL::TSize size = GetFontCharSize(*font);
    EXPECT_GT(size.cx, 0);
    EXPECT_GT(size.cy, 0);
}

TEST(Helpers, TheTwoGuiFontsDifferOnlyInTheUnderline) {
    LOGFONTW normal = NormalGuiFont().GetObject();
    LOGFONTW underlined = UnderlinedGuiFont().GetObject();
    EXPECT_FALSE(normal.lfUnderline);
    EXPECT_TRUE(underlined.lfUnderline);
    EXPECT_EQ(underlined.lfHeight, normal.lfHeight);
    EXPECT_STREQ(underlined.lfFaceName, normal.lfFaceName);
    EXPECT_EQ(underlined.lfWeight, FW_NORMAL);
    // The normal font is a GDI object of its own, not the one TDefaultGUIFont2 wraps.
    EXPECT_NE(NormalGuiFont().GetHandle(), OWL::TDefaultGUIFont2().GetHandle());
}

TEST(Helpers, NiceNumberRoundsUpToTheNextStep) {
    // Results are 2, 5 or 10 times a power of ten. An input already on a step moves on to the
    // next: 2 gives 5, 5 gives 10, 10 gives 20. Values shortly below a step can skip it as well:
    // 1.6 gives 5 and 4.6 gives 10, while 1.4 still gives 2.
    struct Case {
        double in, out;
    } cases[] = {{1, 2},  {1.4, 2}, {1.6, 5}, {2, 5},     {3, 5},    {4.6, 10},
                 {5, 10}, {7, 10},  {10, 20}, {0.3, 0.5}, {250, 500}};
    for (const Case& c : cases) {
        // NiceNumber changes its argument and also returns the result, so it works on a copy and
        // both values are checked.
        double v = c.in;
        EXPECT_NEAR(NiceNumber(v), c.out, 1e-12) << c.in;
        EXPECT_NEAR(v, c.out, 1e-12) << c.in;
    }
    // Zero, negative numbers and NaN come back unchanged. NaN compares unequal even to itself,
    // hence isnan.
    double zero = 0, negative = -3, notANumber = std::nan("");
    EXPECT_EQ(NiceNumber(zero), 0);
    EXPECT_EQ(NiceNumber(negative), -3);
    EXPECT_TRUE(std::isnan(NiceNumber(notANumber)));
}

TEST(Helpers, FramesShrinkTheRectangle) {
    HDC screen = GetDC(nullptr);
    OWL::TBitmap bits(screen, 30, 30);
    ReleaseDC(nullptr, screen);
    OWL::TMemoryDC dc;
    dc.SelectObject(bits);
    OWL::TRect out;
    // With both flags set the frame takes 3 pixels from each side of the 30, with neither only 2.
    Draw3DFrame(dc, OWL::TRect(0, 0, 30, 30), out, true, true);
    EXPECT_EQ(out, OWL::TRect(3, 3, 27, 27));
    Draw3DFrame(dc, OWL::TRect(0, 0, 30, 30), out, false, false);
    EXPECT_EQ(out, OWL::TRect(2, 2, 28, 28));
    EXPECT_EQ(dc.GetPixel(0, 0), OWL::TColor(0x808080)) << "not raised: top and left are grey";
}

TEST(Helpers, ExitWithFailureEndsTheProcessWithCodeOne) {
    // The call runs in a child process, so the test program itself survives the exit.
    EXPECT_EXIT(ExitWithFailure(), testing::ExitedWithCode(1), "");
}

TEST(Helpers, MediaFolderEndsWithABackslash) {
    std::wstring folder = GetMediaFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), L'\\');
}

} // namespace
