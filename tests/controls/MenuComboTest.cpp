// The menu combo as a real window: separators skipped by the arrow keys and ignored by clicks, logical
// indexes, its window class and style, and the items it draws and measures through its parent.
#include "controls/DialogFont.h"
#include "controls/MenuCombo.h"
#include "tests/controls/ComboTestSupport.h"

#include <gtest/gtest.h>

using ZELControls::MenuCombo::MenuCombo;
using namespace ComboTest;

namespace {

const int ComboId = 31;

class MenuComboTest : public ::testing::Test {
protected:
    // The combo is never created explicitly: creating the parent creates its child window too,
    // which the second assertion checks. The list window can be looked up only after that.
    void SetUp() override {
        ASSERT_TRUE(parent.Create());
        ASSERT_TRUE(combo.GetHandle());
        list = ListOf(combo.GetHandle());
        ASSERT_TRUE(list);
    }
    int ListSelection() const { return int(SendMessageW(list, LB_GETCURSEL, 0, 0)); }
    // Goes straight to the list and past the combo's own handling, so a test can also place the
    // selection on a separator.
    void Select(int index) { SendMessageW(list, LB_SETCURSEL, WPARAM(index), 0); }
    // Sent, not posted: the key has been handled when the call returns, and the selection can be
    // read at once.
    void Key(UINT key) { SendMessageW(list, WM_KEYDOWN, key, 0); }
    void Fill(std::initializer_list<const wchar_t*> items) {
        // A null item is a separator without text.
        for (const wchar_t* item : items)
            item ? combo.AddString(item) : combo.AddSeparator();
    }

    // Must be declared before combo, whose initializer takes its address. Members are destroyed in
    // reverse order, so the combo goes before its parent.
    ParentWindow parent;
    MenuCombo combo{&parent, ComboId, 10, 10, 150, 200};
    HWND list = nullptr;
};

TEST(MenuComboStyle, EveryStyleBecomesAnOwnerDrawnDropDownThatKeepsItsOrder) {
    // CBS_SIMPLE, CBS_DROPDOWN and CBS_DROPDOWNLIST are the values 1, 2 and 3 of one field, so the
    // type has to be replaced: 1 | 2 would make a drop-down list. CBS_SORT is taken out, because
    // separators are known by index and sorting would shift the items under them. Other given bits
    // stay, CBS_OWNERDRAWFIXED included.
    const DWORD menu = CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS;
    struct Case {
        DWORD given;
        DWORD made;
    } cases[] = {
        {0, menu},
        {CBS_SIMPLE, menu},
        {CBS_DROPDOWNLIST | CBS_SORT, menu},
        {CBS_OWNERDRAWFIXED | WS_CHILD | WS_VSCROLL, menu | CBS_OWNERDRAWFIXED | WS_CHILD | WS_VSCROLL},
        {CBS_DISABLENOSCROLL, menu | CBS_DISABLENOSCROLL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuCombo::CreationStyle(c.given), c.made) << std::hex << c.given;
}

TEST_F(MenuComboTest, IsAWindowOfItsOwnClassWithTheMenuStyle) {
    wchar_t name[64] = {};
    GetClassNameW(combo.GetHandle(), name, 64);
    EXPECT_STREQ(name, L"MenuCombo");
    DWORD style = DWORD(GetWindowLongW(combo.GetHandle(), GWL_STYLE));
    // The mask keeps the type field and leaves out the owner-draw bits, which start at 0x10.
    EXPECT_EQ(style & 0xF, DWORD(CBS_DROPDOWN));
    EXPECT_TRUE(style & CBS_OWNERDRAWVARIABLE);
    EXPECT_TRUE(style & CBS_HASSTRINGS);
    EXPECT_FALSE(style & CBS_SORT);
    // Unsorted: the entries keep the order in which they were added.
    Fill({L"b", L"a"});
    wchar_t first[8] = {};
    SendMessageW(combo.GetHandle(), CB_GETLBTEXT, 0, LPARAM(first));
    EXPECT_STREQ(first, L"b");
}

TEST_F(MenuComboTest, ArrowKeysStepOverSeparators) {
    Fill({L"A", nullptr, L"B"});
    Select(0);
    Key(VK_DOWN);
    EXPECT_EQ(ListSelection(), 2);
    Key(VK_UP);
    EXPECT_EQ(ListSelection(), 0);
    Key(VK_RIGHT);
    EXPECT_EQ(ListSelection(), 2);
    Key(VK_LEFT);
    EXPECT_EQ(ListSelection(), 0);
}

TEST_F(MenuComboTest, ArrowKeysStopAtTheEndsAndBeforeSeparatorsOnly) {
    // Gives separators at 0, 3 and 4 around the entries 1 and 2, so both ends of the list are
    // closed off by separators.
    Fill({nullptr, L"A", L"B", nullptr});
    combo.AddSeparator(L"Heading");
    Select(1);
    Key(VK_UP);
    EXPECT_EQ(ListSelection(), 1) << "only a separator lies above";
    Key(VK_DOWN);
    EXPECT_EQ(ListSelection(), 2) << "no separator in between: one step";
    Key(VK_DOWN);
    EXPECT_EQ(ListSelection(), 2) << "only separators lie below";

    combo.ClearList();
    Fill({L"A"});
    Select(0);
    Key(VK_UP);
    EXPECT_EQ(ListSelection(), 0);
    Key(VK_DOWN);
    EXPECT_EQ(ListSelection(), 0);
}

TEST_F(MenuComboTest, LogicalIndexesSkipSeparators) {
    Fill({L"A", nullptr, L"B", nullptr, L"C"});
    struct Case {
        int logical;
        int result;
        int physical;
    } cases[] = {
        {0, 0, 0},  {1, 2, 2},    {2, 4, 4}, {3, -1, 4}, // past the end: the selection stays
        {9, -1, 4}, {-1, -1, -1},                        // clears the selection
    };
    for (const Case& c : cases) {
        // A logical index counts entries only, while the result is the physical index: 1 is B at
        // position 2. The result is -1 both when the selection is cleared and when the index is
        // past the end, so it does not tell the two apart. The cases share one combo and depend on
        // their order: 3 and 9 still find position 4 selected by the case before them.
        EXPECT_EQ(combo.SetSelectedItem(c.logical), c.result) << c.logical;
        EXPECT_EQ(combo.GetSelIndex(), c.physical) << c.logical;
    }
    combo.SetSelectedItem(2);
    EXPECT_EQ(combo.GetSelectedItem(), 2);
    combo.SetSelectedItem(1);
    EXPECT_EQ(combo.GetSelectedItem(), 1);
    combo.SetSelIndex(-1);
    EXPECT_EQ(combo.GetSelectedItem(), -1);
}

TEST_F(MenuComboTest, SeparatorsAreRecordedAndForgottenWithTheList) {
    EXPECT_EQ(combo.AddString(L"A"), 0);
    EXPECT_EQ(combo.AddSeparator(), 1);
    EXPECT_EQ(combo.AddSeparator(L"Group"), 2);
    EXPECT_TRUE(combo.IsSeparator(1));
    EXPECT_TRUE(combo.IsSeparator(2));
    EXPECT_FALSE(combo.IsSeparator(0));

    combo.ClearList();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(combo.AddString(L"new"), 0);
    // Index 1 was a separator before the list was cleared. Were it still recorded, the next entry
    // added there would be skipped as one.
    EXPECT_FALSE(combo.IsSeparator(1));

    // Marks by index alone: the entry at 0 was added as an ordinary string and counts as a
    // separator from here on.
    combo.SetSeparatorIndexes({0});
    EXPECT_TRUE(combo.IsSeparator(0));
    EXPECT_EQ(combo.GetSelectedItem(), -1);
}

TEST_F(MenuComboTest, AClickOnASeparatorLeavesTheListOpen) {
    Fill({L"A"});
    combo.AddSeparator(L"Heading");
    Fill({L"B"});
    // The list has to be open first, since the test tells the two clicks apart by whether it
    // closes.
    SendMessageW(combo.GetHandle(), CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(SendMessageW(combo.GetHandle(), CB_GETDROPPEDSTATE, 0, 0));

    Select(1);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, ItemPoint(list, 1));
    SendMessageW(list, WM_LBUTTONUP, 0, ItemPoint(list, 1));
    EXPECT_TRUE(SendMessageW(combo.GetHandle(), CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(ListSelection(), 1);

    // An ordinary entry is chosen and the list closes.
    Select(2);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, ItemPoint(list, 2));
    SendMessageW(list, WM_LBUTTONUP, 0, ItemPoint(list, 2));
    EXPECT_FALSE(SendMessageW(combo.GetHandle(), CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(combo.GetSelIndex(), 2);
}

TEST_F(MenuComboTest, ItemsAreMeasuredInTheDialogFont) {
    Fill({L"A"});
    combo.AddSeparator(L"Heading");
    HDC dc = GetDC(combo.GetHandle());
    // Works out the expected height separately: the font's line height with its external leading,
    // plus 2 pixels. Headings are bold and underlined, so one flag serves for both.
    auto heightIn = [dc](bool bold) {
        std::unique_ptr<OWL::TFont> font;
        MakeDialogFont(font, dc, bold, bold);
        HGDIOBJ old = SelectObject(dc, font->GetHandle());
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        // The old font goes back before the unique_ptr deletes the new one, because GDI does not
        // delete a font properly while a DC has it selected.
        SelectObject(dc, old);
        return int(metrics.tmHeight + metrics.tmExternalLeading + 2);
    };
    int plain = heightIn(false), heading = heightIn(true);
    ReleaseDC(combo.GetHandle(), dc);

    EXPECT_EQ(SendMessageW(combo.GetHandle(), CB_GETITEMHEIGHT, 0, 0), plain);
    EXPECT_EQ(SendMessageW(combo.GetHandle(), CB_GETITEMHEIGHT, 1, 0), heading);
}

TEST_F(MenuComboTest, DrawsRulesHeadingsAndEntriesInTheirColours) {
    Fill({L"Entry", nullptr});
    combo.AddSeparator(L"Heading");
    const RECT item{0, 0, 200, 20};
    const COLORREF window = GetSysColor(COLOR_WINDOW), highlight = GetSysColor(COLOR_HIGHLIGHT);

    Canvas rule;
    DrawItemVia(parent.GetHandle(), combo.GetHandle(), 1, 0, rule);
    // The rule leaves 2 pixels free at each end, 200 - 4 = 196, and lies in row 20 / 2 = 10. Each
    // drawing gets a fresh canvas, so the counts cover that one item.
    EXPECT_EQ(rule.PixelsOf({2, 10, 198, 11}, RGB(192, 192, 192)), 196) << "the rule across the middle";
    EXPECT_EQ(rule.ChangedPixels(item), 196) << "and nothing else";

    Canvas heading;
    DrawItemVia(parent.GetHandle(), combo.GetHandle(), 2, ODS_SELECTED | ODS_FOCUS, heading);
    EXPECT_EQ(heading.ChangedPixels(item), 200 * 20) << "filled";
    // The top right corner is beyond the end of the short text, so it shows the background alone.
    EXPECT_EQ(heading.Pixel(199, 0), window) << "a heading never looks selected";
    EXPECT_EQ(heading.PixelsOf(item, highlight), 0);

    Canvas entry;
    DrawItemVia(parent.GetHandle(), combo.GetHandle(), 0, ODS_SELECTED, entry);
    EXPECT_EQ(entry.Pixel(199, 10), highlight);
    // The text covers part of the highlight, so fewer than all 4000 pixels keep that colour.
    EXPECT_LT(entry.PixelsOf(item, highlight), 200 * 20) << "with its text";
    Canvas plain;
    DrawItemVia(parent.GetHandle(), combo.GetHandle(), 0, 0, plain);
    EXPECT_EQ(plain.Pixel(199, 10), window);
}

TEST_F(MenuComboTest, AnItemWithoutTextDrawsNothing) {
    Fill({L"A"});
    const RECT item{0, 0, 200, 20};
    // No item at all, the first index past the end, and one far past it. The selected and focus
    // states are set so that a stray fill or focus frame would show.
    for (int id : {-1, 1, 99}) {
        Canvas canvas;
        DrawItemVia(parent.GetHandle(), combo.GetHandle(), id, ODS_SELECTED | ODS_FOCUS, canvas);
        EXPECT_EQ(canvas.ChangedPixels(item), 0) << id;
    }
}

} // namespace
