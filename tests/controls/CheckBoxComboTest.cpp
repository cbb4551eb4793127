// The check-box combo as a real window: clicks in the open list tick entries and notify the parent with
// code 0x300, the text is the checked entries' list, and the check boxes are drawn themed or classic.
#include "controls/CheckBoxCombo.h"
#include "owl/Module.h"
#include "tests/controls/ComboTestSupport.h"
#include "tests/controls/FakeTheme.h"
#include "utility/LocaleInfo.h"

#include <gtest/gtest.h>

#include <string>

using ZELControls::CheckBoxCombo;
using ZELControls::CheckedTextSeparator;
using namespace ComboTest;

namespace {

const int ComboId = 41;

// The combos draw through the test's theme library from the start of the program.
FakeTheme& installedTheme = FakeTheme::Install();

class TestCombo : public CheckBoxCombo {
public:
    TestCombo(OWL::TWindow* parent, OWL::TModule* module = nullptr)
        : CheckBoxCombo(parent, ComboId, 10, 10, 150, 200, module) {}
    using CheckBoxCombo::AddAllNoneEntries;
};

std::wstring TextOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// Builds the expected text with the current user's separator, so the tests hold under any regional
// setting: with "," the texts alpha and beta give "alpha, beta".
std::wstring Joined(std::initializer_list<const wchar_t*> texts) {
    std::wstring separator = CheckedTextSeparator(LocaleInfo::Instance().ListSeparator()).c_str();
    std::wstring joined;
    for (const wchar_t* text : texts)
        joined += (joined.empty() ? L"" : separator) + text;
    return joined;
}

class CheckBoxComboTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The theme is opened while the combo's window is being set up, so mode and counters must
        // be reset before the parent is created.
        theme.mode = FakeTheme::Unthemed;
        theme.opened = theme.closed = theme.backgrounds = 0;
        // Also creates the combo, which was constructed as a child of this parent; its list exists
        // only from here on.
        ASSERT_TRUE(parent.Create());
        list = ListOf(combo.GetHandle());
        ASSERT_TRUE(list);
    }
    void Open() { SendMessageW(combo.GetHandle(), CB_SHOWDROPDOWN, TRUE, 0); }
    bool IsOpen() const { return SendMessageW(combo.GetHandle(), CB_GETDROPPEDSTATE, 0, 0) != 0; }
    // A click on an entry of the open list, which the mouse has selected first.
    void Click(int index) {
        // The press ticks the selected entry, not simply the one under the pointer. Without this
        // line a click changes nothing.
        SendMessageW(list, LB_SETCURSEL, WPARAM(index), 0);
        SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, ItemPoint(list, index));
        SendMessageW(list, WM_LBUTTONUP, 0, ItemPoint(list, index));
    }
    // Leaves the all entry at 0, the none entry at 1, a separator at 2 and the five items at 3 to
    // 7; a string or heading added afterwards gets index 8.
    void FillFive() {
        combo.AddAllNoneEntries();
        for (const wchar_t* item : {L"one", L"two", L"three", L"four", L"five"})
            combo.AddString(item);
    }
    size_t Changes() const { return parent.CountOf(CheckBoxCombo::CheckChangedCode); }

    FakeTheme& theme = installedTheme;
    ParentWindow parent;
    TestCombo combo{&parent};
    HWND list = nullptr;
};

TEST(CheckedTextSeparator, IsTheListSeparatorAndABlank) {
    EXPECT_STREQ(CheckedTextSeparator(L",").c_str(), L", ");
    EXPECT_STREQ(CheckedTextSeparator(L";").c_str(), L"; ");
    // An empty or null list separator falls back to a semicolon, so the joined entries never run
    // together.
    EXPECT_STREQ(CheckedTextSeparator(L"").c_str(), L"; ");
    EXPECT_STREQ(CheckedTextSeparator(nullptr).c_str(), L"; ");
}

TEST_F(CheckBoxComboTest, AClickTicksTheEntryNotifiesOnceAndLeavesTheListOpen) {
    combo.AddString(L"alpha");
    combo.AddString(L"beta");
    Open();
    Click(1);
    EXPECT_TRUE(combo.IsChecked(1));
    EXPECT_FALSE(combo.IsChecked(0));
    // Asserted and not merely expected, because the next line takes the last notification and
    // there must be one.
    ASSERT_EQ(Changes(), 1u);
    const Notification& n = parent.Notifications.back();
    EXPECT_EQ(n.id, UINT(ComboId));
    EXPECT_EQ(n.control, combo.GetHandle());
    EXPECT_EQ(TextOf(combo.GetHandle()), L"beta");
    EXPECT_TRUE(IsOpen());

    // The second entry was ticked first, yet the text follows the order of the list and not that
    // of the clicks.
    Click(0);
    EXPECT_EQ(TextOf(combo.GetHandle()), Joined({L"alpha", L"beta"}));
    EXPECT_EQ(Changes(), 2u);
}

TEST_F(CheckBoxComboTest, ADoubleClickTogglesTwice) {
    combo.AddString(L"alpha");
    Open();
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, ItemPoint(list, 0));
    SendMessageW(list, WM_LBUTTONUP, 0, ItemPoint(list, 0));
    // Windows sends this message in place of the second button press. It has to toggle like a
    // press, or a quick second click would be lost.
    SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, ItemPoint(list, 0));
    SendMessageW(list, WM_LBUTTONUP, 0, ItemPoint(list, 0));
    EXPECT_FALSE(combo.IsChecked(0));
    EXPECT_EQ(Changes(), 2u);
    EXPECT_TRUE(IsOpen());
}

TEST_F(CheckBoxComboTest, ClicksWithoutASelectionOrOnASeparatorChangeNothing) {
    combo.AddString(L"alpha");
    combo.AddSeparator();
    Open();
    // An index of -1 removes the selection, so the press that follows lies on an entry but has
    // none to act on.
    SendMessageW(list, LB_SETCURSEL, WPARAM(-1), 0);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, ItemPoint(list, 0));
    SendMessageW(list, WM_LBUTTONUP, 0, ItemPoint(list, 0));
    Click(1);
    EXPECT_FALSE(combo.IsChecked(0));
    EXPECT_FALSE(combo.IsChecked(1));
    EXPECT_EQ(Changes(), 0u);
    EXPECT_TRUE(IsOpen());
}

TEST_F(CheckBoxComboTest, ArrowKeysDoNothingInTheList) {
    combo.AddString(L"alpha");
    combo.AddString(L"beta");
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    for (UINT key : {VK_DOWN, VK_RIGHT, VK_UP, VK_LEFT})
        SendMessageW(list, WM_KEYDOWN, key, 0);
    // The default list box would have moved the selection to entry 1 on the first key.
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);
}

TEST_F(CheckBoxComboTest, SettingTheSameStateRebuildsTheTextWithoutNotifying) {
    combo.AddString(L"alpha");
    combo.AddString(L"beta");
    // Ticked behind the combo's back: its text is not rebuilt yet.
    combo.SetItemData(0, 1);
    // Entry 1 is already unticked, so nothing changes and nobody is notified. The text is still
    // rebuilt from the item data, which brings in the tick set directly on entry 0.
    EXPECT_GE(combo.SetChecked(1, false, true), 0);
    EXPECT_EQ(Changes(), 0u);
    EXPECT_EQ(TextOf(combo.GetHandle()), L"alpha");
    // A negative result reports the missing entry. Asking for its state afterwards is allowed and
    // answers false.
    EXPECT_LT(combo.SetChecked(7, true, true), 0) << "no such entry";
    EXPECT_FALSE(combo.IsChecked(7));
    EXPECT_EQ(Changes(), 0u);
}

TEST_F(CheckBoxComboTest, TickingAllNotifiesOnceAndTicksOnlyEntriesWithCheckBoxes) {
    FillFive();
    combo.AddSeparator(L"Heading");
    combo.SetAllChecked(true);
    // Five entries change but the parent hears of it once, so a handler runs once for the whole
    // operation.
    EXPECT_EQ(Changes(), 1u);
    EXPECT_EQ(TextOf(combo.GetHandle()), Joined({L"one", L"two", L"three", L"four", L"five"}));
    EXPECT_FALSE(combo.IsChecked(combo.GetAllEntryIndex()));
    EXPECT_FALSE(combo.IsChecked(combo.GetNoneEntryIndex()));
    EXPECT_FALSE(combo.IsChecked(2)) << "the separator after the all and none entries";
    EXPECT_FALSE(combo.IsChecked(8)) << "the heading";
    // The all and none entries never join the text, even with item data of their own.
    combo.SetChecked(combo.GetAllEntryIndex(), true, false);
    combo.SetChecked(combo.GetNoneEntryIndex(), true, false);
    EXPECT_EQ(TextOf(combo.GetHandle()), Joined({L"one", L"two", L"three", L"four", L"five"}));

    combo.SetAllChecked(false);
    EXPECT_EQ(Changes(), 2u);
    EXPECT_EQ(TextOf(combo.GetHandle()), L"");
}

TEST_F(CheckBoxComboTest, TheAllAndNoneEntriesTickAndClearEverything) {
    FillFive();
    EXPECT_EQ(combo.GetAllEntryIndex(), 0);
    EXPECT_EQ(combo.GetNoneEntryIndex(), 1);
    EXPECT_TRUE(combo.IsSeparator(2));
    std::wstring all, none;
    wchar_t text[32] = {};
    SendMessageW(combo.GetHandle(), CB_GETLBTEXT, 0, LPARAM(text));
    EXPECT_STREQ(text, L"All");
    SendMessageW(combo.GetHandle(), CB_GETLBTEXT, 1, LPARAM(text));
    EXPECT_STREQ(text, L"None");

    Open();
    // The all entry acts as a command: it ticks entries 3 to 7 with a single notification and the
    // list stays open for further clicks.
    Click(0);
    for (int i = 3; i < 8; ++i)
        EXPECT_TRUE(combo.IsChecked(i)) << i;
    Click(1);
    for (int i = 3; i < 8; ++i)
        EXPECT_FALSE(combo.IsChecked(i)) << i;
    EXPECT_EQ(Changes(), 2u);
    EXPECT_TRUE(IsOpen());
}

TEST(CheckBoxComboTexts, TheAllAndNoneTextsComeFromTheHostWhenTheModuleHasNone) {
    // Declared before the combo so that the module outlives the combo that refers to it.
    OWL::TModule plain(L"controls_no_texts.dll", true, false);
    ASSERT_TRUE(plain.IsLoaded());
    ParentWindow parent;
    TestCombo combo(&parent, &plain);
    ASSERT_TRUE(parent.Create());
    combo.AddAllNoneEntries();
    wchar_t text[32] = {};
    SendMessageW(combo.GetHandle(), CB_GETLBTEXT, 1, LPARAM(text));
    EXPECT_STREQ(text, L"None");
}

TEST_F(CheckBoxComboTest, TheTextListsNonEmptyCheckedEntries) {
    combo.AddString(L"alpha");
    combo.AddString(L"");
    combo.AddString(L"gamma");
    // With nothing ticked the text is empty. Fetching it must still write the terminator, so the
    // buffer does not keep its old content.
    EXPECT_EQ(SendMessageW(combo.GetHandle(), WM_GETTEXTLENGTH, 0, 0), 0);
    wchar_t text[16] = L"unchanged";
    EXPECT_EQ(SendMessageW(combo.GetHandle(), WM_GETTEXT, 16, LPARAM(text)), 0);
    EXPECT_STREQ(text, L"");

    // Ticking an entry with an empty text adds nothing, not even a separator: the final text is
    // alpha and gamma joined once, with no gap between them.
    combo.SetChecked(1, true, false);
    EXPECT_EQ(TextOf(combo.GetHandle()), L"");
    combo.SetChecked(0, true, false);
    combo.SetChecked(2, true, false);
    std::wstring expected = Joined({L"alpha", L"gamma"});
    EXPECT_EQ(TextOf(combo.GetHandle()), expected);
    // The length does not count the terminator, so a caller has to allocate one character more.
    EXPECT_EQ(SendMessageW(combo.GetHandle(), WM_GETTEXTLENGTH, 0, 0), LRESULT(expected.size()));
}

TEST_F(CheckBoxComboTest, GettingTheTextCopiesNoMoreThanTheBufferAndAnswersWhatItCopied) {
    combo.AddString(L"alpha");
    combo.SetChecked(0, true, false);
    wchar_t text[8];
    std::fill(std::begin(text), std::end(text), L'#');
    // The size includes the terminator: of 4 characters 3 are copied and the answer is 3. The mark
    // at index 4 shows that nothing was written behind them.
    EXPECT_EQ(SendMessageW(combo.GetHandle(), WM_GETTEXT, 4, LPARAM(text)), 3);
    EXPECT_STREQ(text, L"alp");
    EXPECT_EQ(text[4], L'#');
    // With size 0 there is no room even for a terminator, so the buffer stays untouched and still
    // begins with the earlier "a".
    EXPECT_EQ(SendMessageW(combo.GetHandle(), WM_GETTEXT, 0, LPARAM(text)), 0);
    EXPECT_EQ(text[0], L'a');
    // A null buffer is answered with 0 and nothing is written.
    EXPECT_EQ(SendMessageW(combo.GetHandle(), WM_GETTEXT, 8, 0), 0);
    EXPECT_EQ(SendMessageW(combo.GetHandle(), WM_GETTEXT, 8, LPARAM(text)), 5);
    EXPECT_STREQ(text, L"alpha");
}

// The check box of an entry drawn on a canvas, and where it lies: from x 0 to the font's height plus six.
struct DrawnEntry {
    Canvas canvas;
    RECT box;
};

class CheckBoxDrawingTest : public CheckBoxComboTest {
protected:
    void SetUp() override {
        CheckBoxComboTest::SetUp();
        // Together with the two lines below this gives the all entry at 0, none at 1, a separator
        // at 2, the only entry with a check box at 3 and the heading at 4.
        combo.AddAllNoneEntries();
        combo.AddString(L"entry");
        combo.AddSeparator(L"Heading");
    }
    void Draw(int index, DrawnEntry& drawn) {
        DrawItemVia(parent.GetHandle(), combo.GetHandle(), index, 0, drawn.canvas);
        // The entry is drawn 20 pixels high, and the box leaves one pixel free above and below.
        drawn.box = {0, 1, BoxWidth(), 19};
    }
    // Measures the same font the combo uses for its items, so the expected box follows the
    // system's font settings. A height of 15 without external leading would give a width of 21.
    int BoxWidth() const {
        std::unique_ptr<OWL::TFont> font = ZELControls::MenuCombo::MakeItemFont(nullptr, false);
        // Declared after the font so that it is destroyed first; a font must not be deleted while
        // it is still selected into a device context.
        OWL::TMemoryDC dc;
        dc.SelectObject(*font);
        TEXTMETRICW metrics{};
        dc.GetTextMetrics(metrics);
        return metrics.tmHeight + metrics.tmExternalLeading + 6;
    }
};

TEST_F(CheckBoxDrawingTest, WithoutAThemeTheBoxIsTheClassicFrameControl) {
    for (bool checked : {false, true}) {
        combo.SetChecked(3, checked, false);
        DrawnEntry drawn;
        Draw(3, drawn);
        // The reference is drawn by the system itself on a second canvas, so the comparison holds
        // for whatever look the frame control has on this machine.
        Canvas expected;
        RECT box = drawn.box;
        SetBkColor(expected.Dc(), GetSysColor(COLOR_WINDOW));
        SetTextColor(expected.Dc(), GetSysColor(COLOR_WINDOWTEXT));
        DrawFrameControl(expected.Dc(), &box, DFC_BUTTON, CheckBoxCombo::ClassicCheckState(checked));
        int differing = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                differing += drawn.canvas.Pixel(x, y) != expected.Pixel(x, y);
        EXPECT_EQ(differing, 0) << checked;
        // Column 199 is the last one of the entry, far to the right of the box, and shows that the
        // fill reaches the edge.
        EXPECT_EQ(drawn.canvas.Pixel(199, 10), GetSysColor(COLOR_WINDOW)) << "the text rectangle is filled";
    }
    // The two states differ only in the bit 0x400, which is DFCS_CHECKED.
    EXPECT_EQ(CheckBoxCombo::ClassicCheckState(true), 0xD400u);
    EXPECT_EQ(CheckBoxCombo::ClassicCheckState(false), 0xD000u);
    EXPECT_EQ(theme.backgrounds, 0);
}

TEST_F(CheckBoxDrawingTest, WithAThemeTheBoxIsTheThemedCheckBox) {
    theme.mode = FakeTheme::Themed;
    // The combo was created without a theme in SetUp. Changing the mode alone has no effect on it;
    // this message makes it open the theme.
    SendMessageW(combo.GetHandle(), WM_THEMECHANGED, 0, 0);
    for (bool checked : {false, true}) {
        combo.SetChecked(3, checked, false);
        // Reset for each pass, so that a count of 1 below means this one drawing.
        theme.backgrounds = 0;
        DrawnEntry drawn;
        Draw(3, drawn);
        // Must hold before the recorded part, state and rectangle are looked at, since otherwise
        // they could stem from an earlier drawing.
        ASSERT_EQ(theme.backgrounds, 1);
        EXPECT_EQ(theme.lastPart, BP_CHECKBOX);
        EXPECT_EQ(theme.lastState, checked ? CBS_CHECKEDNORMAL : CBS_UNCHECKEDNORMAL);
        EXPECT_TRUE(EqualRect(&theme.lastRect, &drawn.box));
        EXPECT_EQ(drawn.canvas.Pixel(drawn.box.left + 2, 10), FakeTheme::BackgroundMark);
    }
    // A system colour change is the window's default handling: the theme stays open.
    OWL::TEventInfo colourChange(WM_SYSCOLORCHANGE);
    // The combo does have a handler for this message, so the check below shows what the handler
    // does and not merely that none exists.
    EXPECT_TRUE(combo.Find(colourChange));
    theme.closed = 0;
    SendMessageW(combo.GetHandle(), WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(theme.closed, 0);
    // A theme change closes the theme and opens it again; without the styles none is left open.
    theme.mode = FakeTheme::Unthemed;
    theme.closed = 0;
    SendMessageW(combo.GetHandle(), WM_THEMECHANGED, 0, 0);
    // The old theme is closed exactly once. Opening it again yields none in this mode, so the next
    // drawing falls back to the classic box.
    EXPECT_EQ(theme.closed, 1);
    theme.backgrounds = 0;
    DrawnEntry classic;
    Draw(3, classic);
    EXPECT_EQ(theme.backgrounds, 0);
}

TEST(CheckBoxComboTheme, TheThemeOpenedAtSetupIsClosedWithTheCombo) {
    FakeTheme& theme = installedTheme;
    // This test does not use the fixture, so it prepares the shared theme itself, before the
    // window is created.
    theme.mode = FakeTheme::Themed;
    theme.opened = theme.closed = 0;
    {
        // The inner block ends the life of the combo, and after it the parent, before the closing
        // count is read.
        ParentWindow parent;
        TestCombo combo(&parent);
        ASSERT_TRUE(parent.Create());
        EXPECT_EQ(theme.opened, 1);
    }
    EXPECT_EQ(theme.closed, 1);
    // Puts the shared theme back to unthemed, so that its mode does not leak into later tests.
    theme.mode = FakeTheme::Unthemed;
}

TEST_F(CheckBoxDrawingTest, SeparatorsAreRulesAndTheAllAndNoneEntriesHaveNoBox) {
    const COLORREF grey = RGB(192, 192, 192);
    for (int separator : {2, 4}) {
        DrawnEntry drawn;
        Draw(separator, drawn);
        // The rule is one pixel high and runs from x 2 up to but not including 198, which makes
        // 196 pixels. The same number for the whole entry proves that neither a box nor the text
        // "Heading" is drawn.
        EXPECT_EQ(drawn.canvas.PixelsOf({2, 10, 198, 11}, grey), 196) << separator;
        EXPECT_EQ(drawn.canvas.ChangedPixels({0, 0, 200, 20}), 196) << separator;
    }
    DrawnEntry all;
    Draw(0, all);
    // Pixels in the window colour and in the text colour together must fill the whole box area;
    // the edges of a frame would bring in other colours and lower the sum.
    EXPECT_EQ(all.canvas.PixelsOf(all.box, GetSysColor(COLOR_WINDOW)) +
                  all.canvas.PixelsOf(all.box, GetSysColor(COLOR_WINDOWTEXT)),
              (all.box.right - all.box.left) * (all.box.bottom - all.box.top))
        << "text colours only, no frame";
}

TEST_F(CheckBoxDrawingTest, TheSelectionFieldShowsTheTextOfTheCheckedEntries) {
    Canvas empty;
    // Index -1 draws the closed combo's selection field, not an entry of the list.
    DrawItemVia(parent.GetHandle(), combo.GetHandle(), -1, ODS_SELECTED, empty);
    const RECT item{0, 0, 200, 20};
    int highlightOnly = empty.PixelsOf(item, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(highlightOnly, 200 * 20) << "no entry checked: an empty field";

    combo.SetChecked(3, true, false);
    Canvas ticked;
    DrawItemVia(parent.GetHandle(), combo.GetHandle(), -1, ODS_SELECTED, ticked);
    // The text of the ticked entry now covers part of the field, so fewer than the 4000 pixels
    // keep the highlight colour.
    EXPECT_LT(ticked.PixelsOf(item, GetSysColor(COLOR_HIGHLIGHT)), 200 * 20);
}

} // namespace
