// The time-value edit and the time and unit pair as real windows of a dialog, fed texts, keys and unit
// choices, with the user's separators (the program also runs under a locale with a decimal comma).
#include "controls/ErrorProvider.h"
#include "controls/GuiFonts.h"
#include "controls/STimeEdit.h"
#include "controls/TimeControl.h"
#include "controls/TimeUnitsCtrl.h"
#include "controls/UserNumberText.h"
#include "tests/controls/EntryDialog.h"
#include "tests/controls/FakeApplication.h"

#include <gtest/gtest.h>

using ZELTimeGUI::TSSTimeControl;
using namespace ZELTimeUnitCtrl;

namespace {

// A text written with '.' and ':' in the user's separators.
std::wstring Local(const TSSTimeControl& edit, std::wstring text) {
    // Each character is looked at once, so a separator just written is not replaced again. With
    // '.' as the user's time separator and ',' as the decimal one, "1:02.5" becomes "1.02,5"; two
    // whole-text replacements one after the other could mix the two up.
    for (wchar_t& c : text)
        c = c == L'.' ? edit.DecimalSeparator() : c == L':' ? edit.TimeSeparator() : c;
    return text;
}

// The fixture owns the control through a raw pointer and deletes it in TearDown, which runs before
// the members are destroyed, so the control goes while its dialog object still exists.
class TimeControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The control is constructed on a dialog that has no window yet, and its handle is read
        // only after Create(). If Create() fails, the test body is skipped but TearDown still runs
        // and deletes the control.
        edit = new TSSTimeControl(&dialog, TimeEditId);
        ASSERT_TRUE(dialog.Create());
        window = edit->GetHandle();
    }
    void TearDown() override { delete edit; }
    std::wstring Text() const { return edit->GetWindowText(); }
    std::wstring L(const wchar_t* text) const { return Local(*edit, text); }

    EntryDialog dialog;
    TSSTimeControl* edit = nullptr;
    HWND window = nullptr;
};

TEST_F(TimeControlTest, TheTextStaysUntilAValueIsSet) {
    SetWindowTextW(window, L"7");
    // This call takes a value and a step but leaves the text alone; the text is written by
    // SetValueAndMode. The step of 1 still counts there, since it gives no decimals and so "3"
    // instead of "3.0".
    edit->SetValueAndStep(3, 1);
    EXPECT_EQ(Text(), L"7");
    edit->SetValueAndMode(3, TSSTimeControl::DecimalNumber);
    EXPECT_EQ(Text(), L"3");
}

TEST_F(TimeControlTest, ShowsTheValueInEachForm) {
    // The step picks the decimals: 0.25 gives two, while 0 gives up to six with the trailing zeros
    // stripped down to one, so 2 shows as "2.0". 3725 s is 1 h 2 min 5 s, so even the minutes form
    // grows an hours field. -0.5 keeps its sign although its minutes are 0, and 1e300, too large
    // for clock fields, falls back to an exponent.
    struct Case {
        double value, step;
        int mode;
        const wchar_t* text;
    } cases[] = {
        {2, 0, TSSTimeControl::DecimalNumber, L"2.0"},
        {2.25, 0.25, TSSTimeControl::DecimalNumber, L"2.25"},
        {90, 0, TSSTimeControl::MinutesSeconds, L"1:30.0"},
        {-0.5, 0.1, TSSTimeControl::MinutesSeconds, L"-0:00.5"},
        {3725, 1, TSSTimeControl::MinutesSeconds, L"01:02:05"},
        {3725.5, 0.1, TSSTimeControl::HoursMinutesSeconds, L"01:02:05.5"},
        {5.9999996, 0, TSSTimeControl::HoursMinutesSeconds, L"00:00:06.0"},
        {2.5, 1, TSSTimeControl::WholeNumber, L"3"},
        {-2.5, 1, TSSTimeControl::WholeNumber, L"-3"},
        {1e300, 0, TSSTimeControl::HoursMinutesSeconds, L"1.000000e+300"},
    };
    for (const Case& c : cases) {
        // The step has to be set first, because the next call writes the text with the step in
        // force at that moment. The 0 passed here is replaced by that call's value.
        edit->SetValueAndStep(0, c.step);
        edit->SetValueAndMode(c.value, c.mode);
        EXPECT_EQ(Text(), L(c.text)) << c.value;
    }
}

TEST_F(TimeControlTest, ReadsTheTypedTextBack) {
    edit->SetValueAndMode(0, TSSTimeControl::HoursMinutesSeconds);
    // The last field is seconds and those before it are minutes and hours: 1 * 3600 + 2 * 60 + 3.5
    // = 3723.5.
    SetWindowTextW(window, L(L"1:02:03.5").c_str());
    EXPECT_DOUBLE_EQ(edit->GetValue(), 3723.5);
    // The sign applies to the whole time, not to the first field alone: -(60 + 30) = -90, not -60
    // + 30.
    SetWindowTextW(window, L(L"-1:30").c_str());
    EXPECT_DOUBLE_EQ(edit->GetValue(), -90);
    SetWindowTextW(window, L"7");
    EXPECT_DOUBLE_EQ(edit->GetValue(), 7) << "a short text is one number";
    edit->SetValueAndMode(0, TSSTimeControl::DecimalNumber);
    SetWindowTextW(window, L(L"2.5").c_str());
    EXPECT_DOUBLE_EQ(edit->GetValue(), 2.5);
    // A text without a digit reads as 0 here, with no error. Refusing a lone sign is left to the
    // syntax check of the time and unit pair.
    SetWindowTextW(window, L"-");
    EXPECT_DOUBLE_EQ(edit->GetValue(), 0);
}

TEST_F(TimeControlTest, StepsByTheDeltaOrByOneForWholeNumbers) {
    edit->SetValueAndStep(0, 1);
    edit->SetValueAndMode(3, TSSTimeControl::WholeNumber);
    // In whole-number mode only the direction of the delta matters: 0.1 moves 3 up to 4, and -5
    // moves 4 down to 3. In decimal mode the delta itself is added, as in 1 + 0.5 below.
    edit->StepBy(0.1);
    EXPECT_EQ(Text(), L"4");
    edit->StepBy(-5);
    EXPECT_EQ(Text(), L"3");
    edit->SetValueAndStep(0, 0.5);
    edit->SetValueAndMode(1, TSSTimeControl::DecimalNumber);
    edit->StepBy(0.5);
    EXPECT_EQ(Text(), L(L"1.5"));
    // Reset writes a plain "0", without the one decimal that the step of 0.5 gives to other
    // values.
    edit->Reset();
    EXPECT_EQ(Text(), L"0");
}

TEST_F(TimeControlTest, TheCaretStaysInTheMiddleAndAtTheEnd) {
    edit->SetValueAndStep(0, 0);
    edit->SetValueAndMode(90, TSSTimeControl::MinutesSeconds);
    // The caret is put behind the first character of "1:30.0". The new text "1:35.0" replaces the
    // whole content, which would otherwise move the caret, so the control has to put it back at 1.
    edit->SetSelection(1, 1);
    edit->SetValueAndMode(95, TSSTimeControl::MinutesSeconds);
    int start = 0, end = 0;
    edit->GetSelection(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 1);

    // A caret at the end sticks to the end and not to its index: "1:35.0" has 6 characters and
    // "01:02:05.0" has 10, so it must move from 6 to 10.
    const int length = int(Text().size());
    edit->SetSelection(length, length);
    edit->SetValueAndMode(3725, TSSTimeControl::MinutesSeconds);
    edit->GetSelection(start, end);
    EXPECT_EQ(start, int(Text().size()));
}

TEST_F(TimeControlTest, TypingTellsTheParentButItsOwnTextDoesNot) {
    edit->SetValueAndMode(5, TSSTimeControl::DecimalNumber);
    // A text the control writes itself must not be reported, or a parent that sets the value in
    // answer to a change would be called again by its own action.
    EXPECT_TRUE(dialog.Notifications(WM_NOTIFY, 0x0300).empty());
    SetFocus(window);
    PostChar(window, L'7');
    Pump();
    auto changes = dialog.Notifications(WM_NOTIFY, 0x0300);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].id, UINT(TimeEditId));
    // This control leaves the sender's handle null and identifies itself by its id alone, whereas
    // the STimeEdit of the pair below sends its handle with its change notification.
    EXPECT_EQ(changes[0].from, nullptr);
}

TEST_F(TimeControlTest, LetterKeysAreSwallowedAndDigitsPass) {
    SetFocus(window);
    PostKey(window, 'A');
    // The character message is posted directly as well, so the letter has to be stopped as a
    // character and not merely as a key press.
    PostMessageW(window, WM_CHAR, L'Z', 1);
    PostKey(window, 'V');
    Pump();
    EXPECT_EQ(Text(), L"");
    PostKey(window, '1');
    // Pumping between the inputs lets the character that a key press is translated into arrive
    // before the next input is posted, which fixes the order in the text. The result "1-2" is no
    // valid time, so this filter judges single keys and not the whole text.
    Pump();
    PostKey(window, VK_SUBTRACT);
    Pump();
    PostChar(window, L'2');
    Pump();
    EXPECT_EQ(Text(), L"1-2");
}

TEST_F(TimeControlTest, EnterGivesOneNotificationAndNoCharacter) {
    SetFocus(window);
    SetWindowTextW(window, L"12");
    // With the caret at the end, a character produced by Enter would be appended to "12" and show
    // up in the text comparison.
    edit->SetSelection(2, 2);
    dialog.heard.clear();
    PostKey(window, VK_RETURN);
    Pump();
    auto enters = dialog.Notifications(WM_NOTIFY, 0x0200);
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(enters[0].id, UINT(TimeEditId));
    EXPECT_EQ(Text(), L"12");
    // In a dialog, Enter normally presses the default button, which arrives as WM_COMMAND with
    // IDOK. The edit has to take the key before that happens, so that Enter in the field does not
    // close the dialog.
    EXPECT_TRUE(dialog.Notifications(WM_COMMAND, IDOK).empty());
}

// The pair of a settings dialog: units s to h:mm:ss, 1 s (exclusive) to 7 days.
class TimePairTest : public ::testing::Test {
protected:
    // Ownership is a chain: the marker moves into the edit and the edit into the combo. The test
    // keeps raw pointers, taken before each move because the unique_ptr is empty afterwards, and
    // they are valid only as long as the combo lives. All three are constructed before the
    // dialog's window is created.
    void Build(const TimeSetting& setting, unsigned options = 0, int first = Seconds,
               int last = HoursMinutesSecondsClock) {
        FakeApplication::Instance().visible = true;
        auto ownedMarker = std::make_unique<ZELControls::ErrorProvider>(&dialog, TimeMarkerId);
        marker = ownedMarker.get();
        auto ownedEdit = std::make_unique<STimeEdit>(&dialog, TimeEditId, std::move(ownedMarker));
        edit = ownedEdit.get();
        combo = new TimeUnitsCtrl(&dialog, UnitComboId, std::move(ownedEdit), setting, 0.999999999, 604800,
                                  first, last, options);
        ASSERT_TRUE(dialog.Create());
    }
    void Build(double seconds, int unit, unsigned options = 0) {
        TimeSetting setting;
        setting.seconds = seconds;
        setting.unit = unit;
        Build(setting, options);
    }
    void TearDown() override {
        // Deleting the combo also ends the edit and the marker it owns, so neither may be deleted
        // here.
        delete combo;
        CloseBalloonsAndPopups();
    }

    std::wstring L(const wchar_t* text) const { return Local(*edit, text); }
    std::wstring Text() const { return edit->GetWindowText(); }
    void Type(const wchar_t* text) { SetWindowTextW(edit->GetHandle(), L(text).c_str()); }
    // List positions count from the first listed unit, so with Seconds first, Minutes is at index
    // 1. Windows sends no CBN_SELCHANGE for a selection made by program, so the notification is
    // sent to the dialog by hand, as if the user had picked the item.
    void Pick(int unit) {
        combo->SetSelIndex(unit - combo->GetFirstUnit());
        SendMessageW(dialog.GetHandle(), WM_COMMAND, MAKEWPARAM(UnitComboId, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo->GetHandle()));
    }
    // The edit gets the focus first because only a window that has it can lose it; the move to the
    // button is what triggers the check and the rewriting of the text.
    void Leave() {
        SetFocus(edit->GetHandle());
        SetFocus(GetDlgItem(dialog.GetHandle(), NextButtonId));
    }
    // IsWindowVisible also requires the parent windows to be visible, so this can be true only
    // while the dialog itself is shown.
    bool MarkerShown() const { return IsWindowVisible(marker->GetHandle()); }
    std::wstring Item(int index) const {
        wchar_t text[64] = {};
        combo->GetString(text, index);
        return text;
    }

    EntryDialog dialog;
    ZELControls::ErrorProvider* marker = nullptr;
    STimeEdit* edit = nullptr;
    TimeUnitsCtrl* combo = nullptr;
};

TEST_F(TimePairTest, SetsUpWithItsUnitsAndShowsTheDurationInTheUnit) {
    // The setting holds seconds and the edit shows them in the unit: 300 / 60 = 5, written "5.0".
    // GetTime goes the other way and gives 300 again.
    Build(300, Minutes);
    ASSERT_EQ(combo->GetCount(), 5);
    EXPECT_EQ(Item(0), L"s");
    EXPECT_EQ(Item(1), L"minutes");
    EXPECT_EQ(Item(2), L"hours");
    // The names of the clock units are written with the user's time separator, so they are
    // compared through L().
    EXPECT_EQ(Item(3), L(L"m:ss"));
    EXPECT_EQ(Item(4), L(L"h:mm:ss"));
    EXPECT_EQ(combo->GetSelectedUnit(), Minutes);
    EXPECT_EQ(Text(), L(L"5.0"));
    EXPECT_FALSE(MarkerShown());

    TimeSetting time = combo->GetTime();
    EXPECT_DOUBLE_EQ(time.seconds, 300);
    EXPECT_EQ(time.unit, Minutes);
    EXPECT_EQ(time.error, Valid);
    EXPECT_EQ(std::wstring(time.text.c_str()), L(L"5.0"));
}

TEST_F(TimePairTest, AllSevenUnitsStartWithTheMicroSign) {
    FakeApplication::Instance().visible = true;
    auto ownedMarker = std::make_unique<ZELControls::ErrorProvider>(&dialog, TimeMarkerId);
    marker = ownedMarker.get();
    auto ownedEdit = std::make_unique<STimeEdit>(&dialog, TimeEditId, std::move(ownedMarker));
    edit = ownedEdit.get();
    // This constructor takes neither a setting nor a unit range: it lists all the units and starts
    // at one second, shown in Seconds.
    combo = new TimeUnitsCtrl(&dialog, UnitComboId, std::move(ownedEdit), 0.5, 10, 0);
    ASSERT_TRUE(dialog.Create());
    ASSERT_EQ(combo->GetCount(), 7);
    EXPECT_EQ(Item(0), L"\u00B5s");
    EXPECT_EQ(Item(1), L"ms");
    EXPECT_EQ(combo->GetSelectedUnit(), Seconds);
    EXPECT_EQ(Text(), L(L"1.0"));
}

TEST_F(TimePairTest, ChecksTheRangeInSeconds) {
    Build(60, Seconds);
    // The lower bound itself is excluded, which is why it is set to 0.999999999: a typed 1 is just
    // above it. The upper bound of 604800 is included.
    struct Case {
        const wchar_t* text;
        int error;
    } cases[] = {{L"1", Valid}, {L"0.5", TooSmall}, {L"604800", Valid}, {L"604801", TooLarge}};
    for (const Case& c : cases) {
        Type(c.text);
        EXPECT_EQ(combo->GetTime().error, c.error) << c.text;
    }
    // As seconds, 10081 would be in range. Changing to Minutes keeps the number, and 10081 * 60 =
    // 604860 is over the limit of 604800, while 10080 minutes meet it exactly.
    Type(L"10081");
    Pick(Minutes);
    EXPECT_EQ(combo->GetTime().error, TooLarge);
    Type(L"10080");
    EXPECT_DOUBLE_EQ(combo->GetTime().seconds, 604800);
}

TEST_F(TimePairTest, ATextMustFitTheUnit) {
    Build(300, Minutes);
    // Each of the two texts is a correct time by itself; the error comes from the pairing. A plain
    // unit refuses a clock text, and a clock unit refuses a number without a time separator.
    Type(L"1:30");
    EXPECT_EQ(combo->GetTime().error, IncompatibleFormat);
    EXPECT_TRUE(MarkerShown());
    EXPECT_EQ(std::wstring(marker->GetTitle().c_str()), L"Value Not Compatible With Selected Format");
    Pick(MinutesSecondsClock);
    Type(L"90");
    EXPECT_EQ(combo->GetTime().error, IncompatibleFormat);
    Type(L"1:30");
    // GetTime comes before the look at the marker because it checks the text against the unit, and
    // so sets or clears that kind of error.
    TimeSetting time = combo->GetTime();
    EXPECT_EQ(time.error, Valid);
    EXPECT_DOUBLE_EQ(time.seconds, 90);
    EXPECT_FALSE(MarkerShown()) << "the unit's own error is cleared once";
}

TEST_F(TimePairTest, ASyntaxErrorAfterTheUnitsOwnErrorStaysMarked) {
    Build(300, Minutes);
    Type(L"1:30");
    ASSERT_EQ(combo->GetTime().error, IncompatibleFormat);
    // Clearing the unit's own error must not hide the marker when the new text has an error of
    // another kind; the marker stays and only its title changes.
    Type(L"1-2");
    EXPECT_EQ(combo->GetTime().error, BadSyntax);
    EXPECT_TRUE(MarkerShown());
    EXPECT_EQ(std::wstring(marker->GetTitle().c_str()), L"Invalid Time Value");
    Type(L"2");
    EXPECT_EQ(combo->GetTime().error, Valid);
    EXPECT_FALSE(MarkerShown());
}

TEST_F(TimePairTest, TypingMarksSyntaxErrorsAndTellsTheParent) {
    Build(60, Seconds);
    // Notifications from building the pair are dropped, so that the count of one below belongs to
    // the single text change.
    dialog.heard.clear();
    Type(L"1-2");
    EXPECT_TRUE(MarkerShown());
    EXPECT_EQ(std::wstring(marker->GetTitle().c_str()), L"Invalid Time Value");
    auto changes = dialog.Notifications(WM_NOTIFY, 0x004E);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].id, UINT(TimeEditId));
    EXPECT_EQ(changes[0].from, edit->GetHandle());
    EXPECT_EQ(combo->GetTime().error, BadSyntax);

    Type(L"-");
    EXPECT_EQ(combo->GetTime().error, BadSyntax) << "a lone sign is no time";
    // An empty text is an error of its own, with a separate code and title, and is not treated as
    // bad syntax or as zero.
    Type(L"");
    EXPECT_EQ(std::wstring(marker->GetTitle().c_str()), L"No Time Value Supplied");
    EXPECT_EQ(combo->GetTime().error, EmptyText);
    Type(L"12");
    EXPECT_FALSE(MarkerShown());
}

TEST_F(TimePairTest, LeavingTheEditShowsWhatWasTypedInItsForm) {
    Build(60, Seconds);
    Type(L"90");
    Leave();
    EXPECT_EQ(Text(), L(L"90.0"));
    // The text is rewritten in the clock form it was typed in, although the unit is still Seconds.
    // Leaving the edit neither changes the unit nor turns 1:30 into 90.
    Type(L"1:30");
    Leave();
    EXPECT_EQ(Text(), L(L"1:30.0"));
    EXPECT_EQ(combo->GetSelectedUnit(), Seconds) << "only the form follows the text";
    Type(L"0.5");
    Leave();
    EXPECT_TRUE(MarkerShown());
    // The expected message is built with the user's number format, because the bounds in it follow
    // the locale's separators and grouping.
    std::wstring expected = L"Enter a time in the range " + UserNumberText(0.999999999) + L" - " +
                            UserNumberText(604800) + L"\nseconds, or select a different unit.";
    EXPECT_EQ(std::wstring(marker->GetText().c_str()), expected);
    EXPECT_EQ(Text(), L(L"0.5")) << "an invalid text is left as typed";
}

TEST_F(TimePairTest, PickingAnotherUnitConvertsClockValues) {
    Build(90, MinutesSecondsClock);
    EXPECT_EQ(Text(), L(L"1:30.0"));
    Pick(Minutes);
    EXPECT_EQ(Text(), L(L"1.5"));
    EXPECT_DOUBLE_EQ(combo->GetTime().seconds, 90);
    // Between plain units the duration changes and not the number: 2 minutes become 2 hours.
    // Changing on to the clock keeps the duration, 2 * 3600 = 7200 s, which shows as "2:00:00.0".
    Type(L"2");
    Pick(Hours);
    EXPECT_EQ(Text(), L(L"2.0")) << "between plain units the number stays";
    Pick(HoursMinutesSecondsClock);
    EXPECT_EQ(Text(), L(L"2:00:00.0"));
    EXPECT_DOUBLE_EQ(combo->GetTime().seconds, 7200);
    EXPECT_EQ(GetFocus(), edit->GetHandle());
}

TEST_F(TimePairTest, ALongClockValueBecomesAFixedNumberOfMilliseconds) {
    TimeSetting setting;
    setting.seconds = 7200;
    setting.unit = MinutesSecondsClock;
    // The full unit list is needed here, as the default one starts at Seconds and has no
    // Milliseconds. 7200 s would be 7,200,000 ms, but a value this long is replaced by 10000. The
    // minutes clock before it shows 120 minutes and no hours field.
    Build(setting, 0, Microseconds, HoursMinutesSecondsClock);
    EXPECT_EQ(Text(), L(L"120:00.0"));
    Pick(Milliseconds);
    EXPECT_EQ(Text(), L(L"10000.0"));
}

TEST_F(TimePairTest, SetTimeWithAUnitTheListLacksKeepsTheDuration) {
    Build(60, Seconds);
    TimeSetting setting;
    setting.seconds = 2.5;
    // Milliseconds lies before the first listed unit, so the nearest end of the list, Seconds, is
    // selected. The duration of 2.5 s is shown in that unit and not as 2.5 ms.
    setting.unit = Milliseconds;
    combo->SetTime(setting);
    EXPECT_EQ(combo->GetSelectedUnit(), Seconds);
    EXPECT_EQ(Text(), L(L"2.5"));
    EXPECT_DOUBLE_EQ(combo->GetTime().seconds, 2.5);

    setting.seconds = 90;
    // A unit beyond the end of the list selects the last one. The later pick of Minutes gives 90 /
    // 60 = 1.5 only if the pair remembers the clock unit it shows and not the 9 it was given.
    setting.unit = 9;
    combo->SetTime(setting);
    EXPECT_EQ(combo->GetSelectedUnit(), HoursMinutesSecondsClock);
    TimeSetting time = combo->GetTime();
    EXPECT_DOUBLE_EQ(time.seconds, 90);
    EXPECT_EQ(time.error, Valid);
    Pick(Minutes);
    EXPECT_EQ(Text(), L(L"1.5")) << "the pick converts from the unit now shown";
}

TEST_F(TimePairTest, ASettingWithAnErrorShowsItsTextAndItsError) {
    TimeSetting setting;
    setting.seconds = 0;
    setting.unit = Minutes;
    // With an error in the setting, its text is shown unchanged in place of a formatted 0, so the
    // user gets back exactly what was refused together with the reason.
    setting.error = IncompatibleFormat;
    setting.text = L"1:30";
    Build(setting);
    EXPECT_EQ(Text(), L"1:30");
    EXPECT_TRUE(MarkerShown());
    EXPECT_EQ(std::wstring(marker->GetTitle().c_str()), L"Value Not Compatible With Selected Format");
}

TEST_F(TimePairTest, DisablingHidesTheMarkerAndEnablingShowsItForAnInvalidText) {
    Build(60, Seconds);
    Type(L"1-2");
    ASSERT_TRUE(MarkerShown());
    // The combo passes its enabled state on to the edit and the marker. Enabling shows the marker
    // again because the text "1-2" is still invalid, not because it was visible before.
    combo->EnableWindow(false);
    EXPECT_FALSE(MarkerShown());
    EXPECT_FALSE(IsWindowEnabled(edit->GetHandle()));
    EXPECT_FALSE(IsWindowEnabled(combo->GetHandle()));
    combo->EnableWindow(true);
    EXPECT_TRUE(MarkerShown());
    EXPECT_TRUE(IsWindowEnabled(edit->GetHandle()));
}

TEST_F(TimePairTest, EnterInTheEditTellsTheParent) {
    Build(60, Seconds);
    SetFocus(edit->GetHandle());
    dialog.heard.clear();
    PostKey(edit->GetHandle(), VK_RETURN);
    Pump();
    EXPECT_EQ(dialog.Notifications(WM_NOTIFY, 0x0200).size(), 1u);
}

TEST_F(TimePairTest, WithBalloonTipsAnIncompatibleUnitIsExplainedOnHover) {
    Build(300, Minutes, TimeUnitsCtrl::ShowBalloonTips);
    Type(L"1:30");
    // The result is ignored; the call is made for its check, which finds the mismatch of "1:30"
    // and Minutes and arms the balloon.
    combo->GetTime();
    EXPECT_TRUE(combo->IsBalloonArmed());
    SendMessageW(combo->GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 5));
    std::vector<HWND> balloons = ThreadWindows(L"XPBalloonHelp");
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(WindowText(balloons[0]), L"Value Not Compatible With Selected Format");
    // The balloon is closed before the second move, so that an empty list afterwards means no new
    // one was opened. The move from x = 10 to x = 12 is only 2 pixels.
    CloseBalloonsAndPopups();
    SendMessageW(combo->GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(12, 5));
    EXPECT_TRUE(ThreadWindows(L"XPBalloonHelp").empty()) << "within 3 pixels of the last balloon";
    Pick(MinutesSecondsClock);
    EXPECT_FALSE(combo->IsBalloonArmed());
}

TEST_F(TimePairTest, WithUnderliningAnIncompatibleUnitUnderlinesTheCombo) {
    Build(300, Minutes, TimeUnitsCtrl::UnderlineWhenInvalid);
    Type(L"1:30");
    combo->GetTime();
    EXPECT_EQ(reinterpret_cast<HFONT>(combo->SendMessage(WM_GETFONT)), UnderlinedGuiFont().GetHandle());
    // The two options work independently: underlining the combo does not arm the balloon.
    EXPECT_FALSE(combo->IsBalloonArmed());
    Pick(MinutesSecondsClock);
    EXPECT_EQ(reinterpret_cast<HFONT>(combo->SendMessage(WM_GETFONT)), NormalGuiFont().GetHandle());
}

TEST_F(TimePairTest, WithoutOptionsNoBalloonAndNoFontChange) {
    Build(300, Minutes);
    // The font is remembered before the mismatch, so the test holds whatever font the combo starts
    // with.
    HFONT font = reinterpret_cast<HFONT>(combo->SendMessage(WM_GETFONT));
    Type(L"1:30");
    combo->GetTime();
    SendMessageW(combo->GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 5));
    EXPECT_TRUE(ThreadWindows(L"XPBalloonHelp").empty());
    EXPECT_EQ(reinterpret_cast<HFONT>(combo->SendMessage(WM_GETFONT)), font);
}

} // namespace
