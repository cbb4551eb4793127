// The error marker in a dialog: its place and picture, its balloons, and its text popup.
#include "controls/ErrorProvider.h"
#include "tests/controls/EntryDialog.h"
#include "tests/controls/FakeApplication.h"
#include "tests/controls/ModalSteps.h"

#include <gtest/gtest.h>

using ZELControls::ErrorProvider;

namespace {

// Gives each test a new dialog with one marker on the control MarkerId. The marker object is made
// before the dialog is created, and its window handle is read afterwards, because the control's
// window comes into being with the dialog.
class ErrorMarkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application object outlives the test, so the setting is put to a known value here.
        FakeApplication::Instance().visible = true;
        marker = new ErrorProvider(&dialog, MarkerId);
        ASSERT_TRUE(dialog.Create());
        window = marker->GetHandle();
    }
    void TearDown() override { CloseBalloonsAndPopups(); }

    void Move(int x, int y) { SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
    std::vector<HWND> Balloons() const { return ThreadWindows(L"XPBalloonHelp"); }
    // Sends the timer message directly, so a test can step through seconds of hovering without
    // waiting for them.
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i)
            SendMessageW(window, WM_TIMER, 1, 0);
    }

    EntryDialog dialog;
    ErrorProvider* marker = nullptr;
    HWND window = nullptr;
};

TEST_F(ErrorMarkerTest, SitsAtTheBottomLeftOfItsControlHiddenUntilAnErrorIsSet) {
    RECT control = {10, 10, 30, 30};
    // The control's place is given in dialog units, whose size in pixels depends on the dialog's
    // font, so it is converted before comparing.
    MapDialogRect(dialog.GetHandle(), &control);
    OWL::TRect rect = marker->GetWindowRect();
    MapWindowPoints(HWND_DESKTOP, dialog.GetHandle(), reinterpret_cast<POINT*>(&rect), 2);
    // The marker is 12 x 12 pixels in the bottom left corner: a control at (20, 20, 60, 60) has it
    // at (20, 48, 32, 60).
    EXPECT_EQ(rect, OWL::TRect(control.left, control.bottom - 12, control.left + 12, control.bottom));
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & SS_NOTIFY);
    EXPECT_FALSE(IsWindowVisible(window));

    marker->SetError(true, L"Title", L"Text");
    EXPECT_TRUE(IsWindowVisible(window));
    marker->SetError(false, L"", L"");
    EXPECT_FALSE(IsWindowVisible(window));
}

TEST_F(ErrorMarkerTest, PaintsTheErrorSignWithItsGreenTransparentAndTheInformationSignOnRequest) {
    {
        // Picture fills the bitmap with Background first, so finding that colour at (0, 0) shows
        // that the sign left this pixel unpainted.
        Picture picture(window);
        EXPECT_EQ(picture.At(3, 6), RGB(220, 0, 0));
        EXPECT_EQ(picture.At(5, 3), RGB(255, 255, 255));
        EXPECT_EQ(picture.At(0, 0), Picture::Background);
    }
    marker->SetStyle(ErrorProvider::InfoSign);
    Picture picture(window);
    EXPECT_EQ(picture.At(3, 6), RGB(0, 64, 192));
    EXPECT_EQ(picture.At(5, 3), RGB(224, 236, 255));
    EXPECT_EQ(picture.At(0, 0), Picture::Background);
}

TEST_F(ErrorMarkerTest, StyleGroupsKeepOneBitEach) {
    // Bits 0x07 form one group and 0x18 the other, and an empty group gets 0x01 or 0x08. Of
    // several bits the first group keeps the lowest and the second the highest: 0x06 becomes 0x02
    // and with the added 0x08 gives 0x0A, while 0x18 becomes 0x10 and with the added 0x01 gives
    // 0x11.
    struct Case {
        unsigned style, normalised;
    } cases[] = {
        {0x00, 0x09}, {0x09, 0x09}, {0x18, 0x11}, {0x07, 0x09}, {0x06, 0x0A}, {0x04, 0x0C}, {0x14, 0x14},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorProvider::NormalisedStyle(c.style), c.normalised) << c.style;
    // A new bit replaces the one in its own group and leaves the other group alone: 0x09 with 0x02
    // loses 0x01, keeps 0x08 and gives 0x0A.
    EXPECT_EQ(ErrorProvider::WithStyleBit(0x09, 0x02), 0x0Au);
    EXPECT_EQ(ErrorProvider::WithStyleBit(0x09, 0x10), 0x11u);
    EXPECT_EQ(ErrorProvider::WithStyleBit(0x09, 0x03), 0x09u) << "not one bit: nothing changes";
    // 0x20 is a single bit but belongs to neither group, so it is ignored.
    EXPECT_EQ(ErrorProvider::WithStyleBit(0x09, 0x20), 0x09u);
}

TEST_F(ErrorMarkerTest, AMoveOfMoreThanThreePixelsFromTheLastPopPopsABalloonWithTheLatestTexts) {
    marker->SetError(false, L"Old", L"old text");
    marker->SetError(true, L"Invalid Time Value", L"Verify the value.");
    // The distance counts from (0, 0) before the first pop: (2, 2) is about 2.8 pixels away, (5,
    // 5) about 7.1.
    Move(2, 2);
    EXPECT_TRUE(Balloons().empty()) << "within 3 pixels of (0, 0)";
    Move(5, 5);
    ASSERT_EQ(Balloons().size(), 1u);
    EXPECT_EQ(WindowText(Balloons()[0]), L"Invalid Time Value");
    EXPECT_TRUE(IsWindowVisible(Balloons()[0]));
    CloseBalloonsAndPopups();

    // The pop at (5, 5) is the new start. The move to (8, 5) pops nothing and so does not shift
    // it; otherwise (9, 5) would be 1 pixel away and not 4.
    Move(8, 5);
    EXPECT_TRUE(Balloons().empty()) << "exactly 3.0 pixels from the last pop";
    Move(9, 5);
    EXPECT_EQ(Balloons().size(), 1u);
}

TEST_F(ErrorMarkerTest, AButtonPressPopsABalloonEvenWithoutTexts) {
    // The press is about 1.4 pixels from the start and no error was set, so neither distance nor
    // text can be what pops the balloon.
    SendMessageW(window, WM_RBUTTONDOWN, 0, MAKELPARAM(1, 1));
    ASSERT_EQ(Balloons().size(), 1u);
    EXPECT_EQ(WindowText(Balloons()[0]), L"");
}

TEST_F(ErrorMarkerTest, InPopupModeTheTextShowsOncePerHoverForFiveSeconds) {
    marker->SetStyle(ErrorProvider::PopText);
    marker->SetError(true, L"T", L"Enter an appropriate time value.");
    Move(4, 4);
    // The move just begins the hover; the popup appears at a timer tick.
    EXPECT_TRUE(Balloons().empty());
    Tick();
    std::vector<HWND> popups = ThreadWindows(L"ZEL_Popup");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_TRUE(IsWindowVisible(popups[0]));
    // A disabled popup takes no mouse input, so it cannot draw the mouse messages away from what
    // lies under it.
    EXPECT_EQ(GetWindowLongW(popups[0], GWL_STYLE) & (WS_POPUP | WS_DISABLED | WS_BORDER),
              LONG(WS_POPUP | WS_DISABLED | WS_BORDER));
    // This makes 100 ticks with the first one. The limit lies just after them, which fits 50 ms a
    // tick: 5000 ms is not past, 5050 ms is.
    Tick(99);
    EXPECT_EQ(ThreadWindows(L"ZEL_Popup").size(), 1u) << "5000 ms is not past yet";
    // Moving within the marker does not start a new hover, so the count runs on and the next tick
    // ends the popup.
    Move(6, 6);
    Tick();
    EXPECT_TRUE(ThreadWindows(L"ZEL_Popup").empty()) << "past 5000 ms";
    Tick(3);
    EXPECT_TRUE(ThreadWindows(L"ZEL_Popup").empty()) << "not again while the mouse stays";
}

TEST_F(ErrorMarkerTest, LeavingEndsThePopupAndTheNextHoverCountsFromItsOwnStart) {
    marker->SetStyle(ErrorProvider::PopText);
    marker->SetError(true, L"T", L"text");
    Move(4, 4);
    Tick(60);
    ASSERT_EQ(ThreadWindows(L"ZEL_Popup").size(), 1u);
    SendMessageW(window, WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(ThreadWindows(L"ZEL_Popup").empty());

    Move(5, 5);
    Tick();
    ASSERT_EQ(ThreadWindows(L"ZEL_Popup").size(), 1u);
    // The hovers have 60 and 91 ticks, 151 together and well past the limit, so the popup stays
    // only if the count began anew.
    Tick(90);
    EXPECT_EQ(ThreadWindows(L"ZEL_Popup").size(), 1u) << "the second hover has its own five seconds";
}

TEST_F(ErrorMarkerTest, AnEmptyTextMakesNoPopup) {
    marker->SetStyle(ErrorProvider::PopText);
    marker->SetError(true, L"T", L"");
    Move(4, 4);
    Tick(3);
    EXPECT_TRUE(ThreadWindows(L"ZEL_Popup").empty());
}

TEST_F(ErrorMarkerTest, TheRealTimerShowsThePopup) {
    marker->SetStyle(ErrorProvider::PopText);
    marker->SetError(true, L"T", L"text");
    Move(4, 4);
    // No WM_TIMER is sent by hand here; the popup comes only if the marker has started a timer of
    // its own.
    EXPECT_TRUE(PumpUntil([] { return !ThreadWindows(L"ZEL_Popup").empty(); }));
}

TEST(PopupPlacement, StaysLeftOfTheRightEdgeAndFlipsAboveNearTheBottom) {
    const OWL::TRect work(0, 0, 800, 600);
    const OWL::TSize size(100, 20);
    // The left edge goes no further than 800 - 100 - 10 = 690, so 695 is pulled back. At y 580 the
    // popup ends exactly at 600 and fits; at 581 it would end at 601, so it moves above the point
    // with a gap of 3: 581 - 20 - 3 = 558. The last case does both.
    struct Case {
        OWL::TPoint position, expected;
    } cases[] = {
        {{100, 100}, {100, 100}}, {{690, 100}, {690, 100}}, {{695, 100}, {690, 100}},
        {{100, 580}, {100, 580}}, {{100, 581}, {100, 558}}, {{750, 590}, {690, 567}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZEL::Popup::PlaceInWorkArea(c.position, size, work), c.expected)
            << c.position.x << "," << c.position.y;
}

} // namespace
