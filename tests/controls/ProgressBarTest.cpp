// The indeterminate progress bar: the sweep of its block, tick by tick, and the bar as a window.
#include "controls/CylonGradient.h"
#include "controls/CylonMotion.h"
#include "controls/CylonProgressBar.h"
#include "tests/controls/EntryDialog.h"
#include "tests/controls/FakeTheme.h"
#include "tests/controls/ModalSteps.h"

#include <gtest/gtest.h>

using ZELControls::CylonMotion;
using ZELControls::ZELCylonProgressBar;

namespace {

// Tests the sweep first as plain numbers, then the colour bands, then the bar as a child window of
// a dialog. CylonMotion moves a head and a tail between 0 and 100, one step for each tick, and the
// window tests drive the same motion by sending WM_TIMER. Painting is checked by sampling pixels
// from a Picture of the window. The theme is a shared fake whose mode decides between the classic
// and the themed drawing, so a test that changes it sets it back.
struct Step {
    int head, tail;
    bool backward;
};

// Records the state after each advance, so steps[n] is the state after tick n + 1.
std::vector<Step> Ticks(CylonMotion& motion, int ticks) {
    std::vector<Step> steps;
    for (int i = 0; i < ticks; ++i) {
        motion.Advance();
        steps.push_back({motion.head, motion.tail, motion.backward});
    }
    return steps;
}

TEST(CylonMotion, GrowsFortyUnitsTravelsWaitsShrinksAndRestarts) {
    CylonMotion motion;
    // 100 ticks bring the head to the end, one passes without movement and 40 pull the tail in,
    // which makes 141. Tick 142 resets the block and tick 143 starts it again.
    std::vector<Step> steps = Ticks(motion, 143);
    EXPECT_EQ(steps[39].head, 40);
    EXPECT_EQ(steps[39].tail, 0) << "40 ticks grow the block";
    EXPECT_EQ(steps[40].tail, 1) << "the tail starts at tick 41";
    EXPECT_EQ(steps[99].head, 100);
    EXPECT_EQ(steps[99].tail, 60);
    EXPECT_EQ(steps[100].head, 100);
    EXPECT_EQ(steps[100].tail, 60) << "one tick without movement at the end";
    // The tail closes up by one unit a tick, from 61 at tick 102 to 100 at tick 141.
    for (int tick = 102; tick <= 141; ++tick) {
        EXPECT_EQ(steps[tick - 1].head, 100);
        EXPECT_EQ(steps[tick - 1].tail, tick - 41) << tick;
    }
    EXPECT_EQ(steps[141].head, 0);
    EXPECT_EQ(steps[141].tail, 0) << "then the block starts again";
    EXPECT_EQ(steps[142].head, 1);
}

TEST(CylonMotion, ReverseModeTurnsAtTheEndAndComesBack) {
    CylonMotion motion;
    motion.endMode = CylonMotion::Reverse;
    Ticks(motion, 141);
    ASSERT_EQ(motion.tail, 100);
    // Tick 142 turns round and already moves: the head goes to 99 in the same step.
    motion.Advance();
    EXPECT_TRUE(motion.backward);
    EXPECT_TRUE(motion.swapped);
    EXPECT_EQ(motion.head, 99);
    EXPECT_EQ(motion.tail, 100);
    // Long enough for the way back, the pause, the shrinking and the second turn. The head is at
    // 98 - i in back[i], so it reaches 60 at index 38, and the tail starts one tick later.
    std::vector<Step> back = Ticks(motion, 200);
    EXPECT_EQ(back[38].head, 60);
    EXPECT_EQ(back[38].tail, 100);
    EXPECT_EQ(back[39].tail, 99) << "the tail follows 40 units behind";
    // The first forward step is searched for, not indexed; like the first turn, it already
    // includes a move.
    auto turn = std::find_if(back.begin(), back.end(), [](const Step& s) { return !s.backward; });
    ASSERT_NE(turn, back.end());
    EXPECT_EQ(turn->head, 1);
    EXPECT_EQ(turn->tail, 0);
    EXPECT_FALSE(motion.swapped);
}

TEST(CylonMotion, AnyOtherEndModeStaysAtTheEnd) {
    CylonMotion motion;
    motion.endMode = CylonMotion::Stay;
    // Well past the 141 ticks of a full sweep, so a restart or a turn would show.
    Ticks(motion, 300);
    EXPECT_EQ(motion.head, 100);
    EXPECT_EQ(motion.tail, 100);
}

TEST(CylonGradient, BandsRunFromTheLeftColourInEvenSteps) {
    using ZELControls::GradientBands;
    auto bands = GradientBands(10, 276, ZELCylonProgressBar::Light, ZELCylonProgressBar::Strong);
    // One band for each step of the channel that changes most: 217 - 79 = 138 bands, each 2 of the
    // 276 pixels wide.
    ASSERT_EQ(bands.size(), 138u) << "the red channel changes most: 217 to 79";
    EXPECT_EQ(bands.front().left, 10);
    EXPECT_EQ(bands.front().right, 12);
    EXPECT_EQ(bands.front().colour, COLORREF(ZELCylonProgressBar::Light));
    EXPECT_EQ(bands.back().right, 286);
    // The last band is one step short of the end colour: 217 - 137 gives red 80, not 79.
    EXPECT_EQ(bands.back().colour, RGB(80, 163, 65));
    EXPECT_TRUE(GradientBands(0, 50, RGB(1, 2, 3), RGB(1, 2, 3)).empty());
    // With more bands than pixels some are empty. The edges are i * 3 / 6 rounded down, so band 0
    // runs from 0 to 0 and band 1 from 0 to 1.
    auto narrow = GradientBands(0, 3, RGB(0, 0, 0), RGB(6, 0, 0));
    ASSERT_EQ(narrow.size(), 6u);
    EXPECT_EQ(narrow[1].left, 0);
    EXPECT_EQ(narrow[1].right, 1);
    EXPECT_EQ(narrow[1].colour, RGB(1, 0, 0));
}

class ProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        FakeTheme::Install().mode = FakeTheme::Unthemed;
        // The bar must be attached before the dialog is created, because creating the dialog also
        // creates the bar's window, whose handle is read next.
        bar = new ZELCylonProgressBar(&dialog, OWL::TColor(255, 255, 255));
        ASSERT_TRUE(dialog.Create());
        window = bar->GetHandle();
    }
    // Sends the timer message directly, so each call advances the block by exactly one step
    // without waiting for a clock, even when the bar is not running.
    void Tick(int count) {
        for (int i = 0; i < count; ++i)
            SendMessageW(window, WM_TIMER, 1, 0);
    }
    EntryDialog dialog;
    ZELCylonProgressBar* bar = nullptr;
    HWND window = nullptr;
};

TEST_F(ProgressBarTest, AnimatesOnItsTimerUntilStopped) {
    bar->Animate(true);
    EXPECT_TRUE(bar->IsRunning());
    EXPECT_TRUE(PumpUntil([&] { return bar->GetMotion().head >= 5; }));
    bar->Animate(false);
    EXPECT_FALSE(bar->IsRunning());
    const int head = bar->GetMotion().head;
    // Keeps delivering messages after the stop, so a timer still running would move the head.
    PumpMessages(60);
    EXPECT_EQ(bar->GetMotion().head, head);
}

TEST_F(ProgressBarTest, DisablingStopsAndResetsTheBlockAndTicksThenChangeNothing) {
    bar->Animate(true);
    Tick(30);
    // EnableWindow returns whether the window was disabled before, not whether the call succeeded.
    EXPECT_FALSE(bar->EnableWindow(false)) << "it was enabled";
    EXPECT_FALSE(bar->IsRunning());
    EXPECT_EQ(bar->GetMotion().head, 0);
    Tick(5);
    EXPECT_EQ(bar->GetMotion().head, 0);
    EXPECT_TRUE(bar->EnableWindow(true)) << "it was disabled";
}

TEST_F(ProgressBarTest, PaintsTheBlockStrongAtItsHeadFadingToItsTailOnTheBackground) {
    Tick(60);
    ASSERT_EQ(bar->GetMotion().head, 60);
    ASSERT_EQ(bar->GetMotion().tail, 20);
    Picture picture(window);
    const int y = picture.Height() / 2;
    RECT client{};
    GetClientRect(window, &client);
    // Maps 0 to 100 onto the client width less two pixels: in a client area 202 wide the head is
    // at 120 and the tail at 40. The samples lie a few pixels to either side to stay clear of
    // rounding at the edges.
    const int headX = 60 * (client.right - 2) / 100;
    const int tailX = 20 * (client.right - 2) / 100;
    EXPECT_EQ(picture.At(tailX - 3, y), RGB(255, 255, 255));
    EXPECT_EQ(picture.At(headX + 3, y), RGB(255, 255, 255));
    const COLORREF head = picture.At(headX - 2, y);
    const COLORREF tail = picture.At(tailX + 1, y);
    EXPECT_NEAR(GetRValue(head), 79, 6);
    EXPECT_NEAR(GetGValue(head), 163, 4);
    EXPECT_NEAR(GetRValue(tail), 217, 6);
    EXPECT_NEAR(GetBValue(tail), 200, 6);
}

TEST_F(ProgressBarTest, AThemeThatCannotDrawGivesTheClassicBar) {
    Tick(60);
    const Picture classic(window);
    FakeTheme::Install().mode = FakeTheme::Failing;
    const Picture failed(window);
    FakeTheme::Install().mode = FakeTheme::Unthemed;
    int differing = 0;
    for (int y = 0; y < classic.Height(); ++y)
        for (int x = 0; x < classic.Width(); ++x)
            differing += classic.At(x, y) != failed.At(x, y);
    EXPECT_EQ(differing, 0) << "the trough, its edge and the block as without themes";
}

TEST_F(ProgressBarTest, ADisabledBarPaintsAsAPlainGauge) {
    // The block now covers 20 to 60 and so the middle, where the pixel is taken; a block still
    // drawn there would be seen.
    Tick(60);
    bar->EnableWindow(false);
    Picture picture(window);
    EXPECT_EQ(picture.At(picture.Width() / 2, picture.Height() / 2), GetSysColor(COLOR_3DFACE));
}

TEST_F(ProgressBarTest, WithThemesTheChunkIsDrawnOnceTheHeadHasMovedThreeUnits) {
    FakeTheme& theme = FakeTheme::Install();
    theme.mode = FakeTheme::Themed;
    Tick(2);
    // The fake's counters are running totals, so the checks compare differences from here on.
    const int opened = theme.opened;
    const int closed = theme.closed;
    int before = theme.backgrounds;
    { Picture picture(window); }
    EXPECT_EQ(theme.backgrounds - before, 1) << "the trough only";
    Tick(1);
    before = theme.backgrounds;
    {
        Picture picture(window);
        EXPECT_EQ(picture.At(picture.Width() - 1, 0), FakeTheme::BackgroundMark);
    }
    EXPECT_EQ(theme.backgrounds - before, 2) << "the trough and the chunk";
    EXPECT_EQ(theme.opened - opened, theme.closed - closed)
        << "theme data is opened for each paint and closed";
    theme.mode = FakeTheme::Unthemed;
}

} // namespace
