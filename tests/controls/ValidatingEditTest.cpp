// The validating edits in a dialog: text exchange, number tests, range validators and their message,
// the underlined font of invalid fields, and the integer static.
#include "controls/DoubleEdit.h"
#include "controls/FltRangeValidator.h"
#include "controls/GuiFonts.h"
#include "controls/IntEdit.h"
#include "controls/StaticInt.h"
#include "controls/StringEdit.h"
#include "controls/ValidComboBox.h"
#include "controls/ValidEdit.h"
#include "host/boxes/MessageBoxAnswerer.h"
#include "owl/Application.h"
#include "owl/RangeValidator.h"
#include "tests/controls/EntryDialog.h"
#include "utility/LocaleInfo.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

// The test texts are written with a point. Each point is replaced by the first character of the
// locale's decimal separator, so the number tests hold under any regional setting: with a decimal
// comma, 2.5 becomes 2,5. A text without a point comes back unchanged.
std::wstring Local(std::wstring text) {
    for (wchar_t& c : text)
        if (c == L'.')
            c = LocaleInfo::Instance().DecimalSeparator()[0];
    return text;
}

class ValidatingEditTest : public ::testing::Test {
protected:
    // The controls take the dialog as parent and are made before Create, so each one attaches to
    // its template control by id when the dialog's window comes up. If Create fails, the fatal
    // assertion keeps the test body from running on controls without windows.
    void SetUp() override {
        intEdit = new IntEdit(&dialog, IntEditId);
        doubleEdit = new DoubleEdit(&dialog, DoubleEditId);
        stringEdit = new ValidEdit(&dialog, StringEditId, 255);
        combo = new ValidComboBox(&dialog, UnitComboId);
        number = new StaticInt(&dialog, StaticIntId);
        ASSERT_TRUE(dialog.Create());
    }
    // This runs before the fixture's members are destroyed, so the controls go while their parent
    // dialog still exists. The pointers start as null, which makes the deletes harmless for a
    // control that was not made.
    void TearDown() override {
        delete intEdit;
        delete doubleEdit;
        delete stringEdit;
        delete combo;
        delete number;
    }
    // Writes straight to the window, past the edits' own setters. Setting the text this way is not
    // filtered by ES_NUMBER, which is how letters and signs get into the integer edit.
    static void Set(OWL::TWindow* edit, const std::wstring& text) {
        SetWindowTextW(edit->GetHandle(), text.c_str());
    }

    EntryDialog dialog;
    IntEdit* intEdit = nullptr;
    DoubleEdit* doubleEdit = nullptr;
    ValidEdit* stringEdit = nullptr;
    ValidComboBox* combo = nullptr;
    StaticInt* number = nullptr;
};

TEST_F(ValidatingEditTest, AStringEditExchangesItsWholeText) {
    stringEdit->SetText(L"C:\\data\\run 1.vxd");
    EXPECT_STREQ(stringEdit->GetText().c_str(), L"C:\\data\\run 1.vxd");
    stringEdit->SetText(L"");
    EXPECT_TRUE(stringEdit->GetText().IsEmpty());
    // The limit given to the constructor in SetUp must arrive in the window unchanged: 255 in, 255
    // out.
    EXPECT_EQ(SendMessageW(stringEdit->GetHandle(), EM_GETLIMITTEXT, 0, 0), 255);
}

// Each text goes into both edits, so a row shows where the two tests part: 1e3 and 2.5 are numbers
// for the double edit only. The whole text must be a number, so 12abc and 1-2 fail in both, and an
// empty field is not a number either.
TEST_F(ValidatingEditTest, NumberTestsOfBothEdits) {
    struct Case {
        const wchar_t* text;
        bool isInt, isDouble;
    } cases[] = {
        {L"", false, false}, {L"12abc", false, false}, {L"1e3", false, true},  {L"12", true, true},
        {L"-4", true, true}, {L"2.5", false, true},    {L"1-2", false, false},
    };
    for (const Case& c : cases) {
        Set(intEdit, Local(c.text));
        Set(doubleEdit, Local(c.text));
        EXPECT_EQ(intEdit->IsNumber(), c.isInt) << c.text;
        EXPECT_EQ(doubleEdit->IsNumber(), c.isDouble) << c.text;
    }
}

TEST_F(ValidatingEditTest, NumbersAreReadFromTheFirst29Characters) {
    // 28 ones and the 2 make exactly 29 characters, so the x behind them is not looked at. The
    // value must end in that 2, which shows that the 29th character is still read.
    Set(doubleEdit, std::wstring(28, L'1') + L"2x");
    EXPECT_TRUE(doubleEdit->IsNumber()) << "the x is the 30th character";
    EXPECT_DOUBLE_EQ(doubleEdit->GetValue(), 1.1111111111111111111111111112e28);
    // Here all 29 characters are ones. Only IsNumber is checked, since a number of 29 digits does
    // not fit into an int.
    Set(intEdit, std::wstring(29, L'1') + L"x");
    EXPECT_TRUE(intEdit->IsNumber());
}

TEST_F(ValidatingEditTest, TheIntegerEditTakesDigitsOnlyAndItsRangeValidator) {
    EXPECT_TRUE(GetWindowLongW(intEdit->GetHandle(), GWL_STYLE) & ES_NUMBER);
    // There is no validator until the first SetRange, so code that asks for one before that must
    // expect null.
    EXPECT_EQ(intEdit->GetValidator(), nullptr);
    intEdit->SetRange(1, 30);
    auto* range = dynamic_cast<OWL::TRangeValidator*>(intEdit->GetValidator());
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->GetMax(), 30);
    // 31 lies just above the maximum and 30 is the maximum itself, so the pair shows that the
    // upper bound belongs to the range.
    Set(intEdit, L"31");
    EXPECT_FALSE(intEdit->IsValid());
    Set(intEdit, L"30");
    EXPECT_TRUE(intEdit->IsValid());
    intEdit->SetRange(2, 5);
    EXPECT_NE(intEdit->GetValidator(), range);
    // The field still holds 30 from before. It was valid for 1 to 30 and is not for 2 to 5, so the
    // new range takes effect without new text.
    EXPECT_FALSE(intEdit->IsValid());
}

TEST_F(ValidatingEditTest, TheDoubleEditHasOneValidatorWhoseBoundsChange) {
    EXPECT_EQ(doubleEdit->GetMin(), DBL_MIN);
    EXPECT_EQ(doubleEdit->GetMax(), DBL_MAX);
    doubleEdit->SetRange(0.001, 10);
    OWL::TValidator* validator = doubleEdit->GetValidator();
    ASSERT_NE(validator, nullptr);
    doubleEdit->SetRange(1, 5);
    // Unlike the integer edit, which gets another validator with each range, this edit keeps its
    // object and only changes the bounds. A pointer fetched earlier therefore stays good after
    // SetRange.
    EXPECT_EQ(doubleEdit->GetValidator(), validator);
    EXPECT_EQ(doubleEdit->GetMin(), 1);
    EXPECT_EQ(doubleEdit->GetMax(), 5);
}

TEST_F(ValidatingEditTest, TheDoubleEditWritesInTheGeneralFormat) {
    doubleEdit->SetValue(5);
    // No decimal separator and no trailing zeros are written for a whole value.
    EXPECT_EQ(doubleEdit->GetWindowText(), L"5");
    doubleEdit->SetValue(0.001);
    EXPECT_EQ(doubleEdit->GetWindowText(), Local(L"0.001"));
    doubleEdit->SetValue(3.3);
    // Goes through the text and back, so the written digits must be enough to give 3.3 again.
    EXPECT_DOUBLE_EQ(doubleEdit->GetValue(), 3.3);
}

// Both bounds are inside the range: 0.001 and 10 pass, and 1e1 passes because it is 10 written
// differently. The other rows fail either by value, like 11 and 0, or by form: an exponent without
// digits, a second separator, a trailing blank, or nothing at all.
TEST(FltRangeValidator, ValidOnlyForAWholeNumberInTheRange) {
    FltRangeValidator validator(0.001, 10);
    struct Case {
        const wchar_t* text;
        bool valid;
    } cases[] = {
        {L"5", true},    {L"10", true}, {L"1e1", true},  {L"0.001", true},  {L"11", false},
        {L"0", false},   {L"-", false}, {L"1-2", false}, {L"0.5.3", false}, {L"1e", false},
        {L"abc", false}, {L"", false},  {L"1 ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(validator.IsValid(Local(c.text).c_str()), c.valid) << c.text;
    // This range contains 0, so a lone sign that was read as 0 would pass the range check. It must
    // fail because of its form, while -0 is a complete number and passes.
    FltRangeValidator withZero(-1, 1);
    EXPECT_FALSE(withZero.IsValid(L"-")) << "a lone sign is no number, even where 0 would do";
    EXPECT_TRUE(withZero.IsValid(L"-0"));
}

TEST(FltRangeValidator, TransfersTheValueOnlyWhenAskedTo) {
    FltRangeValidator validator(0, 10);
    std::wstring text = Local(L"2.5");
    double value = 0;
    // Without voTransfer the validator reports 0 bytes, which tells the caller that it did not
    // take over the transfer.
    EXPECT_EQ(validator.Transfer(text, &value, OWL::tdGetData), 0u);
    validator.SetOption(OWL::voTransfer);
    // The result is the number of bytes transferred, 8 for one double. tdGetData goes from the
    // text to the value.
    EXPECT_EQ(validator.Transfer(text, &value, OWL::tdGetData), 8u);
    EXPECT_DOUBLE_EQ(value, 2.5);
    value = 0.25;
    // tdSetData goes the other way and replaces the text, written with the locale's separator.
    EXPECT_EQ(validator.Transfer(text, &value, OWL::tdSetData), 8u);
    EXPECT_EQ(text, Local(L"0.25"));
    // A size query moves no data, so it needs no buffer.
    EXPECT_EQ(validator.Transfer(text, nullptr, OWL::tdSizeData), 8u);
}

TEST(FltRangeValidator, ItsMessageNamesTheRange) {
    // The second argument is the application's name, and it comes back below as the caption of the
    // message box.
    OWL::TApplication application(GetUserDefaultLangID(), L"Vexil");
    std::vector<MessageBoxAnswerer::Box> boxes;
    // The answerer has to exist before Valid is called, because Valid puts up its box during the
    // call. The callback keeps a copy of each box for the checks that follow.
    MessageBoxAnswerer answerer([&](const MessageBoxAnswerer::Box& box) { boxes.push_back(box); });
    FltRangeValidator validator(0.001, 10);
    EXPECT_FALSE(validator.Valid(L"11"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, L"Vexil");
    EXPECT_EQ(boxes[0].text, L"Enter a number from " + Local(L"0.001") + L" to 10.");
}

TEST_F(ValidatingEditTest, AnInvalidFieldIsUnderlined) {
    combo->SetNormalFont(false);
    // The handles are compared, not the look of the fonts, so the control must use the shared font
    // object itself and not a copy of it.
    EXPECT_EQ(reinterpret_cast<HFONT>(combo->SendMessage(WM_GETFONT)), UnderlinedGuiFont().GetHandle());
    EXPECT_FALSE(combo->HasNormalFont());
    stringEdit->SetNormalFont(false);
    EXPECT_EQ(reinterpret_cast<HFONT>(stringEdit->SendMessage(WM_GETFONT)), UnderlinedGuiFont().GetHandle());
    stringEdit->SetNormalFont(true);
    EXPECT_EQ(reinterpret_cast<HFONT>(stringEdit->SendMessage(WM_GETFONT)), NormalGuiFont().GetHandle());
    // Equal handles alone would not prove an underline, so the font's own description is read as
    // well.
    LOGFONTW underlined = UnderlinedGuiFont().GetObject();
    EXPECT_TRUE(underlined.lfUnderline);
}

TEST_F(ValidatingEditTest, TheIntegerStaticShowsAndReadsItsValue) {
    number->SetValue(-42);
    EXPECT_EQ(number->GetWindowText(), L"-42");
    EXPECT_EQ(number->GetValue(), -42);
    // Reading stops at the first character that is not part of the number, so 17 days gives 17.
    SetWindowTextW(number->GetHandle(), L"17 days");
    EXPECT_EQ(number->GetValue(), 17);
}

} // namespace
