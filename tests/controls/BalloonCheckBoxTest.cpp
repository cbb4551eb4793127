// The balloon check box in a dialog: the hover delay, the quiet after a click, the balloon it shows; and
// the wrapping of its balloon text.
#include "controls/BalloonCheckBox.h"
#include "controls/BalloonTextWrap.h"
#include "tests/controls/EntryDialog.h"
#include "tests/controls/ModalSteps.h"

#include <gtest/gtest.h>

using ZELControls::TBalloonCheckBox;
using ZELControls::WrapBalloonText;

namespace {

// Checks the text wrapper on its own, then the check box inside a real dialog. The fixture builds
// a new dialog for each test, and the tests send mouse and timer messages straight to the
// control's window instead of moving the real cursor. They observe two things: whether timer 1 is
// running, and which balloon windows the thread has open. Asking about the timer also stops it, so
// the order of the checks within a test matters.
TEST(BalloonTextWrap, BreaksAfterCommasAndBlanksOutsideQuotes) {
    // A line holds at most one character less than the width: width 12 cuts the path after the 11
    // characters of "C:\Data\Rec". So "a, b" breaks at width 4, losing the blank after the comma,
    // and empty text still yields a blank and a line feed.
    struct Case {
        const wchar_t* text;
        int width;
        const wchar_t* wrapped;
    } cases[] = {
        {L"a, b", 4, L"a,\r\nb"},
        {L"", 10, L" \n"},
        {L" ", 10, L" \n"},
        {L"short", 10, L"short"},
        {L"one two three", 6, L"one \r\ntwo \r\nthree\r\n"},
        {L"a  b", 10, L"a b"},
        {L"ab\ncd", 10, L"ab\r\ncd"},
        {L"ab\r\ncd", 10, L"ab\r\ncd"},
        {L"\"a, b\" c", 6, L"\"a, b\r\n\" c"},
        {L"C:\\Data\\Recording,Run 1.vxd", 12, L"C:\\Data\\Rec\r\nording,\r\nRun 1.vxd"},
        {L"abc", 2, L"a\r\nb\r\nc\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapBalloonText(c.text, c.width), c.wrapped) << c.text << " / " << c.width;
}

TEST(BalloonTextWrap, AWidthOfOneWrapsAsTwoAndEnds) {
    // One character less than a width of 1 would leave no room on a line, so the result must equal
    // that for 2.
    EXPECT_EQ(WrapBalloonText(L"abc", 1), WrapBalloonText(L"abc", 2));
    EXPECT_EQ(WrapBalloonText(L"a b, c", 1), WrapBalloonText(L"a b, c", 2));
}

class BalloonCheckBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The control joins the dialog before Create; its window handle can be read only
        // afterwards.
        box = new TBalloonCheckBox(&dialog, CheckBoxId);
        box->BalloonTitle = L"Data file";
        box->BalloonContent = L"C:\\data\\run 1.vxd";
        ASSERT_TRUE(dialog.Create());
        window = box->GetHandle();
    }
    void TearDown() override {
        // Balloons() searches the whole thread, so a balloon left open here would be counted by
        // the next test.
        CloseBalloonsAndPopups();
        delete box;
    }
    void Move(int x, int y) { SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
    // Whether the hover timer was running; it is stopped by asking.
    bool TimerWasRunning() { return KillTimer(window, 1) != 0; }
    static std::vector<HWND> Balloons() { return ThreadWindows(L"XPBalloonHelp"); }

    EntryDialog dialog;
    TBalloonCheckBox* box = nullptr;
    HWND window = nullptr;
};

TEST_F(BalloonCheckBoxTest, RestingShowsABalloonThatPointsJustInsideTheTopLeftCorner) {
    Move(5, 5);
    // Nothing sends WM_TIMER here: the real delay has to run out while messages are pumped.
    ASSERT_TRUE(PumpUntil([] { return !Balloons().empty(); }));
    std::vector<HWND> balloons = Balloons();
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(WindowText(balloons[0]), L"Data file");
    RECT box{}, balloon{};
    GetWindowRect(window, &box);
    GetWindowRect(balloons[0], &balloon);
    // With the check box's top at 100, the anchor is at 107 and the balloon starts at 106.
    EXPECT_EQ(balloon.top, box.top + 7 - 1) << "below the anchor, the stem's tip one pixel inside";
    EXPECT_LE(balloon.left, box.left + 7);
    EXPECT_GT(balloon.right, box.left + 7);
}

TEST_F(BalloonCheckBoxTest, SmallMovesDoNotRestartTheDelay) {
    Move(5, 5);
    EXPECT_TRUE(TimerWasRunning());
    Move(7, 6);
    EXPECT_FALSE(TimerWasRunning()) << "3 pixels or less";
    // Only 2 pixels from the last position but 4 from (5, 5), so the distance counts from where
    // the delay began.
    Move(9, 6);
    EXPECT_TRUE(TimerWasRunning());
}

TEST_F(BalloonCheckBoxTest, AClickKeepsTheBalloonAwayUntilTheMouseComesBack) {
    Move(5, 5);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(TimerWasRunning());
    Move(20, 5);
    EXPECT_FALSE(TimerWasRunning());
    EXPECT_EQ(box->GetCheck(), UINT(BST_CHECKED)) << "the press still reaches the check box";

    // Leaving ends the quiet after the click; without it the next move would start no timer.
    SendMessageW(window, WM_MOUSELEAVE, 0, 0);
    Move(5, 5);
    EXPECT_TRUE(TimerWasRunning());
}

TEST_F(BalloonCheckBoxTest, OnceShownEachLargerMoveShowsANewBalloonAtOnce) {
    Move(5, 5);
    // Stands in for the end of the delay, so the test need not wait.
    SendMessageW(window, WM_TIMER, 1, 0);
    EXPECT_EQ(Balloons().size(), 1u);
    Move(10, 5);
    EXPECT_EQ(Balloons().size(), 2u);
    EXPECT_FALSE(TimerWasRunning());
}

TEST_F(BalloonCheckBoxTest, WithoutAnIconTheBalloonIsNarrower) {
    box->BalloonContent = L"x";
    SendMessageW(window, WM_TIMER, 1, 0);
    ASSERT_EQ(Balloons().size(), 1u);
    RECT withIcon{};
    GetWindowRect(Balloons()[0], &withIcon);
    CloseBalloonsAndPopups();
    box->IconId = 0;
    SendMessageW(window, WM_TIMER, 1, 0);
    ASSERT_EQ(Balloons().size(), 1u);
    RECT without{};
    GetWindowRect(Balloons()[0], &without);
    // The icon is 16 pixels wide, with a gap of 8 beside it.
    EXPECT_EQ((withIcon.right - withIcon.left) - (without.right - without.left), 16 + 8);
}

TEST_F(BalloonCheckBoxTest, ADisabledBalloonNeverStartsButARunningDelayStillShowsIt) {
    Move(5, 5);
    box->SetBalloonEnabled(false);
    SendMessageW(window, WM_TIMER, 1, 0);
    EXPECT_EQ(Balloons().size(), 1u);
    CloseBalloonsAndPopups();
    // Makes the next move a fresh arrival, so only the disabling can keep the timer from starting.
    SendMessageW(window, WM_MOUSELEAVE, 0, 0);
    Move(5, 5);
    EXPECT_FALSE(TimerWasRunning());
}

TEST_F(BalloonCheckBoxTest, ABalloonTimeoutClosesTheBalloon) {
    box->BalloonTimeout = 50;
    SendMessageW(window, WM_TIMER, 1, 0);
    ASSERT_EQ(Balloons().size(), 1u);
    EXPECT_TRUE(PumpUntil([] { return Balloons().empty(); }));
}

TEST_F(BalloonCheckBoxTest, TheBalloonTextCanBeSetWrapped) {
    // A null title or content is replaced by a default text, "Title" or "Content".
    box->SetBalloonText(true, nullptr, L"a, b", 4);
    EXPECT_EQ(box->BalloonTitle, L"Title");
    EXPECT_EQ(box->BalloonContent, L"a,\r\nb");
    box->SetBalloonText(false, L"T", nullptr, 0);
    EXPECT_EQ(box->BalloonContent, L"Content");
    EXPECT_FALSE(box->IsBalloonEnabled());
}

} // namespace
