// The channel picker as a real window: ticked entries and typed channel lists become the selection, and
// the selection comes back as compact text with the user's list separator.
#include "controls/ChannelPicker.h"
#include "controls/ChannelSetText.h"
#include "tests/controls/ComboTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using ZELControls::ChannelPicker;
using ZELControls::ChannelTitles;
using namespace ComboTest;

namespace {

const int PickerId = 51;

// Bits count channels from zero while texts count them from one, so BitsOf({0, 1, 2, 4}) is the
// set written as "1-3,5".
ZEL::Bitset BitsOf(std::initializer_list<unsigned> bits) {
    ZEL::Bitset set;
    for (unsigned bit : bits)
        set.Set(bit, true);
    return set;
}

// Keys are zero-based channel numbers and titles one-based: key 0 carries "Ch1", which the picker
// lists as "1 Ch1".
ChannelTitles SixChannels() {
    ChannelTitles titles;
    for (unsigned c = 0; c < 6; ++c)
        titles.emplace(c, ZEL::String((L"Ch" + std::to_wstring(c + 1)).c_str()));
    return titles;
}

// The text with "," standing for the user's list separator.
std::wstring Listed(std::wstring text) {
    std::wstring separator = ZELControls::UserListSeparator().c_str();
    // The search resumes behind the inserted separator, so a separator that itself contains a
    // comma is not replaced again and the loop still ends. With ";" the text "1-3,5" becomes
    // "1-3;5".
    for (size_t at = text.find(L','); at != std::wstring::npos; at = text.find(L',', at + separator.size()))
        text.replace(at, 1, separator);
    return text;
}

class ChannelPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Creating the parent also creates the window of the picker already constructed as its
        // child. The list and edit handles below can be fetched only after this step.
        ASSERT_TRUE(parent.Create());
        picker.SetChannelTitles(SixChannels());
        list = ListOf(picker.GetHandle());
        edit = EditOf(picker.GetHandle());
        ASSERT_TRUE(list);
        ASSERT_TRUE(edit);
    }
    // Asks the combo window for its text, whereas Shown reads the edit field inside it. The two
    // can be compared to see that what is reported is also what is displayed.
    std::wstring Text() const {
        wchar_t text[300] = {};
        GetWindowTextW(picker.GetHandle(), text, 300);
        return text;
    }
    std::wstring Shown() const {
        wchar_t text[300] = {};
        GetWindowTextW(edit, text, 300);
        return text;
    }
    void Click(int index) {
        // The press acts on the list's selected entry, so the selection is set first, as moving
        // the mouse over the open list would do.
        SendMessageW(list, LB_SETCURSEL, WPARAM(index), 0);
        SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, ItemPoint(list, index));
        SendMessageW(list, WM_LBUTTONUP, 0, ItemPoint(list, index));
    }
    // Channel entries start at index 3.
    void ClickChannel(unsigned channel) { Click(3 + int(channel)); }
    // Types into the edit field as the keyboard does.
    void Type(const wchar_t* text) {
        // Selects the whole old text so that the first character replaces it. An empty argument
        // sends no character and leaves the old text in place.
        SendMessageW(edit, EM_SETSEL, 0, -1);
        for (const wchar_t* c = text; *c; ++c)
            SendMessageW(edit, WM_CHAR, *c, 1);
    }
    // Reading the selection is not passive: text still waiting in the edit field is taken over
    // first, which can notify the parent. Where a test counts changes, the place of this call
    // matters.
    ZEL::Bitset Selection() {
        ZEL::Bitset selection;
        picker.GetSelection(selection);
        return selection;
    }
    // Skips the all entry, the none entry and the separator at indexes 0 to 2, so element 0 of the
    // result belongs to the first channel entry.
    std::vector<bool> Ticks() const {
        std::vector<bool> ticks;
        for (int i = 3; i < picker.GetCount(); ++i)
            ticks.push_back(picker.IsChecked(i));
        return ticks;
    }
    // The count runs from the start of the test and is not reset in between, so expectations are
    // running totals.
    size_t Changes() const { return parent.CountOf(ChannelPicker::CheckChangedCode); }

    // The parent is declared before the picker because the picker takes its address on
    // construction, and members are destroyed in reverse order, the picker first.
    ParentWindow parent;
    ChannelPicker picker{&parent, PickerId, 10, 10, 150, 200};
    HWND list = nullptr;
    HWND edit = nullptr;
};

TEST_F(ChannelPickerTest, ListsTheAllAndNoneEntriesThenOneEntryPerChannel) {
    // Nine entries: all, none, a separator and six channels. The assertion stops the test before
    // the loop asks for entries that do not exist.
    ASSERT_EQ(picker.GetCount(), 9);
    wchar_t text[32] = {};
    const wchar_t* expected[] = {L"All",   L"None",  L"",      L"1 Ch1", L"2 Ch2",
                                 L"3 Ch3", L"4 Ch4", L"5 Ch5", L"6 Ch6"};
    for (int i = 0; i < 9; ++i) {
        SendMessageW(picker.GetHandle(), CB_GETLBTEXT, WPARAM(i), LPARAM(text));
        EXPECT_STREQ(text, expected[i]);
    }
    EXPECT_EQ(picker.GetAllEntryIndex(), 0);
    EXPECT_EQ(picker.GetNoneEntryIndex(), 1);
    EXPECT_TRUE(picker.IsSeparator(2));
    EXPECT_EQ(Text(), L"");
}

TEST_F(ChannelPickerTest, TickedChannelsShowAsRuns) {
    SendMessageW(picker.GetHandle(), CB_SHOWDROPDOWN, TRUE, 0);
    for (unsigned channel : {0u, 1u, 2u, 4u})
        ClickChannel(channel);
    // Bits 0, 1 and 2 are adjacent and merge into "1-3"; bit 4 stands alone as "5".
    EXPECT_EQ(Text(), Listed(L"1-3,5"));
    EXPECT_EQ(Shown(), Listed(L"1-3,5"));
    EXPECT_TRUE(Selection() == BitsOf({0, 1, 2, 4}));
    EXPECT_EQ(Changes(), 4u);
    ZEL::Bitset checked;
    picker.GetCheckedChannels(checked);
    EXPECT_TRUE(checked == BitsOf({0, 1, 2, 4}));
}

TEST_F(ChannelPickerTest, TickingTheLastChannelSelectsEveryChannelOnlyWhenAsked) {
    for (unsigned channel = 0; channel < 6; ++channel)
        picker.SetChecked(3 + int(channel), true, true);
    EXPECT_FALSE(picker.IsEverySelected());
    EXPECT_EQ(Text(), L"1-6");

    // Clears the ticks so that the second loop completes the set again, this time with the option
    // switched on.
    picker.SetAllChecked(false);
    picker.SetTickAllSelectsEvery(true);
    for (unsigned channel = 0; channel < 6; ++channel)
        picker.SetChecked(3 + int(channel), true, true);
    EXPECT_TRUE(picker.IsEverySelected());
    EXPECT_STREQ(Text().c_str(), ZELControls::AllChannelsText().c_str());
    // A full set is more than six set bits: it has no upper end, which is why it is written as the
    // text for every channel and not as "1-6".
    EXPECT_TRUE(Selection().IsFull());
}

TEST_F(ChannelPickerTest, TheAllAndNoneEntriesSelectEveryChannelOrNone) {
    SendMessageW(picker.GetHandle(), CB_SHOWDROPDOWN, TRUE, 0);
    Click(0);
    EXPECT_TRUE(picker.IsEverySelected());
    EXPECT_STREQ(Text().c_str(), ZELControls::AllChannelsText().c_str());
    EXPECT_EQ(Ticks(), std::vector<bool>(6, true));
    EXPECT_FALSE(picker.IsChecked(0)) << "the all entry keeps its own state";
    // Unticking one channel turns the unbounded selection into a finite one made of the remaining
    // existing channels: bits 0 and 2 to 5, written "1,3-6".
    ClickChannel(1);
    EXPECT_FALSE(picker.IsEverySelected());
    EXPECT_EQ(Text(), Listed(L"1,3-6"));
    EXPECT_TRUE(Selection() == BitsOf({0, 2, 3, 4, 5}));
    Click(1);
    EXPECT_EQ(Text(), L"");
    EXPECT_EQ(Ticks(), std::vector<bool>(6, false));
    EXPECT_TRUE(Selection() == ZEL::Bitset());
    // One notification for each of the three clicks, although the all entry alone changed six
    // ticks.
    EXPECT_EQ(Changes(), 3u);
}

TEST_F(ChannelPickerTest, TypedTextIsTakenOverTwoSecondsAfterTheLastKey) {
    // Setting the selection from code does not notify, so the count is still zero when typing
    // begins.
    picker.SetSelection(BitsOf({0, 5}));
    Type(L"2-4");
    PumpMessages(1000);
    EXPECT_EQ(Changes(), 0u) << "not yet";
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, false, false, false, true}));
    // Together with the first wait this makes 2500 ms since the last key, past the two-second
    // delay; the first 1000 ms were not.
    PumpMessages(1500);
    EXPECT_EQ(Changes(), 1u);
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, true, true, false, false}));
    EXPECT_EQ(Text(), L"2-4");
    // Showing the new text is not typing: nothing more is taken over.
    PumpMessages(2500);
    EXPECT_EQ(Changes(), 1u);
}

TEST_F(ChannelPickerTest, TypedTextComesBackInItsCompactForm) {
    Type(Listed(L"3,1-2").c_str());
    SendMessageW(picker.GetHandle(), CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_EQ(Shown(), L"1-3") << "taken over as the list opens";
    EXPECT_EQ(Changes(), 1u);
    // Waits longer than the typing delay: a timer still running would take the text over a second
    // time and raise the count.
    PumpMessages(2500);
    EXPECT_EQ(Changes(), 1u) << "the timer was stopped";
}

TEST_F(ChannelPickerTest, AskingForTheSelectionTakesOverTheTypedText) {
    Type(L"6");
    // No messages are pumped after typing, so it is this call and not the timer that takes the
    // text over.
    EXPECT_TRUE(Selection() == BitsOf({5}));
    EXPECT_EQ(Changes(), 1u);
    PumpMessages(2500);
    EXPECT_EQ(Changes(), 1u);
    Type(ZELControls::AllChannelsText().c_str());
    EXPECT_TRUE(Selection().IsFull());
}

TEST_F(ChannelPickerTest, TheSelectionHoldsOnlyExistingChannelsUnlessItIsEvery) {
    // Bits 6 and 40 name channels 7 and 41, for which there are no titles. They are dropped and
    // only bit 1 remains, written as "2".
    picker.SetSelection(BitsOf({1, 6, 40}));
    EXPECT_EQ(Changes(), 0u);
    EXPECT_EQ(Text(), L"2");
    EXPECT_TRUE(Selection() == BitsOf({1}));
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, false, false, false, false}));

    ZEL::Bitset every;
    every.SetAll();
    // A full set is kept whole instead of being cut down to the six existing channels; otherwise
    // the seventh entry added below would appear unticked.
    picker.SetSelection(every);
    EXPECT_TRUE(Selection().IsFull());
    // Every channel also covers channels that appear later.
    ChannelTitles more = SixChannels();
    more.emplace(6u, ZEL::String(L"Ch7"));
    picker.SetChannelTitles(more);
    EXPECT_EQ(Ticks(), std::vector<bool>(7, true));
}

TEST_F(ChannelPickerTest, EntriesStandForTheirOwnChannels) {
    // Channels 1 and 5 with a gap between them: index 3 is "first" and index 4 is "fifth".
    // Subtracting 3 from the index would give bit 1 for the second entry, but it must give bit 4.
    ChannelTitles sparse;
    sparse.emplace(0u, ZEL::String(L"first"));
    sparse.emplace(4u, ZEL::String(L"fifth"));
    picker.SetChannelTitles(sparse);
    wchar_t text[32] = {};
    SendMessageW(picker.GetHandle(), CB_GETLBTEXT, 4, LPARAM(text));
    EXPECT_STREQ(text, L"5 fifth");
    picker.SetChecked(4, true, false);
    EXPECT_EQ(Text(), L"5");
    EXPECT_TRUE(Selection() == BitsOf({4}));
}

TEST(ChannelPickerCreation, TitlesGivenBeforeTheWindowFillTheList) {
    ParentWindow parent;
    ChannelTitles titles = SixChannels();
    std::unique_ptr<ChannelPicker> picker =
        ZELControls::CreateChannelPicker(&titles, &parent, 52, 0, 0, 100, 100);
    // The picker was constructed before its parent had a window, so this one call creates both and
    // the titles handed over earlier fill the list.
    ASSERT_TRUE(parent.Create());
    EXPECT_EQ(picker->GetCount(), 9);
    std::unique_ptr<ChannelPicker> bare =
        ZELControls::CreateChannelPicker(nullptr, &parent, 53, 0, 0, 100, 100);
    // This picker joins a parent whose window already exists, so it has to be created explicitly.
    // Without titles the list stays empty, even of the all and none entries.
    ASSERT_TRUE(bare->Create());
    EXPECT_EQ(bare->GetCount(), 0);
}

TEST(ChannelPickerTexts, FormatAndParseUseTheUserListSeparator) {
    ZEL::Bitset set = BitsOf({0, 1, 2, 4});
    // With false the separator is a comma whatever the user's settings are; with true it is the
    // user's list separator, which is also what parsing expects.
    EXPECT_STREQ(ChannelPicker::FormatChannelSet(set, false).c_str(), L"1-3,5");
    std::wstring listed = ChannelPicker::FormatChannelSet(set, true).c_str();
    EXPECT_EQ(listed, Listed(L"1-3,5"));
    EXPECT_TRUE(ChannelPicker::ParseChannelSet(listed.c_str()) == set);
}

} // namespace
