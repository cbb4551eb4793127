#include "utility/LocaleInfo.h"

#include "host/boxes/MessageBoxAnswerer.h"
#include "tests/utility/HostTexts.h"
#include "utility/FormatStream.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The locale values that the stand-in source answers; a missing value fails its read.
std::map<LCTYPE, std::wstring> values;

// Follows the convention of GetLocaleInfo: the result counts the closing NUL, and 0 means failure.
// The buffer must hold the NUL too, so "nachm." with its 6 units needs a size of at least 7.
int ReadWide(LCTYPE type, wchar_t* text, int size) {
    const auto found = values.find(type);
    if (found == values.end() || static_cast<int>(found->second.size()) >= size)
        return 0;
    wcscpy(text, found->second.c_str());
    return static_cast<int>(found->second.size()) + 1;
}

int ReadNarrow(LCTYPE type, char* text, int size) {
    const auto found = values.find(type);
    if (found == values.end() || static_cast<int>(found->second.size()) >= size)
        return 0;
    // Units are narrowed by a plain cast, which is enough for the ASCII separators and digits that
    // the tests read this way.
    for (wchar_t c : found->second)
        *text++ = static_cast<char>(c);
    *text = '\0';
    return static_cast<int>(found->second.size()) + 1;
}

const LocaleInfo::Source StandIn = {ReadWide, ReadNarrow};

// The texts of the message boxes of this thread. Wine activates a task-modal box before the box fills in
// its text, so the answerer sees the caption only; the text is read here once the box is initialised.
class BoxTexts {
public:
    // The hook covers this thread only, so a box must be shown by the thread that made this
    // object. A hook procedure gets no user pointer, hence the static active, which allows one
    // live object at a time.
    BoxTexts() : hook_(SetWindowsHookExW(WH_CALLWNDPROCRET, Record, nullptr, GetCurrentThreadId())) {
        active = this;
    }
    ~BoxTexts() {
        UnhookWindowsHookEx(hook_);
        active = nullptr;
    }
    std::vector<std::wstring> texts;

private:
    static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam) {
        const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        // This kind of hook runs after the window procedure has handled the message, so at
        // WM_INITDIALOG the dialog's text is already in place.
        if (code == HC_ACTION && call->message == WM_INITDIALOG && active) {
            wchar_t text[1024] = L"";
            GetDlgItemTextW(call->hwnd, 0xFFFF, text, 1024);
            active->texts.push_back(text);
        }
        // The message is passed on in every case, so other hooks in the chain still see it.
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline BoxTexts* active = nullptr;
    HHOOK hook_;
};

struct Punctuation {
    const char* name;
    const wchar_t* decimal;
    const wchar_t* date;
    const wchar_t* list;
    UINT warning; // 0: no box
    // The text expected for %1 in warning 20011: each unit of the decimal separator in hexadecimal
    // with a space before it, so ",." gives " 2c 2e".
    const wchar_t* codes = L"";
};

void PrintTo(const Punctuation& p, std::ostream* out) {
    *out << p.name;
}

void SetValues(const Punctuation& p) {
    // The whole map is replaced, so an entry erased by an earlier test is back. The thousands
    // separator is a point in each case, though the installed locale does not group.
    values = {{LOCALE_SDECIMAL, p.decimal}, {LOCALE_STHOUSAND, L"."}, {LOCALE_STIME, L":"},
              {LOCALE_SDATE, p.date},       {LOCALE_SLIST, p.list},   {LOCALE_S1159, L"vorm."},
              {LOCALE_S2359, L"nachm."},    {LOCALE_ITIME, L"1"},     {LOCALE_IDEFAULTCODEPAGE, L"850"}};
}

class LocaleInfoTest : public testing::Test {
protected:
    // Restoring before as well as after keeps a test independent of whatever the process did
    // earlier. The C and the C++ locale are reset separately, as setting one does not in general
    // set the other.
    void SetUp() override { Restore(); }
    void TearDown() override { Restore(); }

    static void Restore() {
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
    }

    // Declared before the answerer, whose callback writes to it, so that it is destroyed after it.
    std::vector<MessageBoxAnswerer::Box> boxes;
    MessageBoxAnswerer answerer{[this](const MessageBoxAnswerer::Box& box) { boxes.push_back(box); }};
    BoxTexts shown;
};

class PunctuationTest : public LocaleInfoTest, public testing::WithParamInterface<Punctuation> {};

TEST_P(PunctuationTest, InstallsTheNumericLocaleAndWarnsOnceAboutAmbiguousPunctuation) {
    const Punctuation& p = GetParam();
    SetValues(p);
    {
        const LocaleInfo info(StandIn);
        EXPECT_TRUE(info.NumericLocaleInstalled());
        EXPECT_STREQ(info.DecimalSeparator(), p.decimal);
        EXPECT_STREQ(info.ListSeparator(), p.list);
        EXPECT_STRNE(std::setlocale(LC_NUMERIC, nullptr), "C");

        std::wostringstream number;
        number << std::fixed << std::setprecision(1) << 1234567.5;
        // Only the first unit of the decimal separator is used for numbers: ",." yields
        // "1234567,5", while DecimalSeparator still returns both units.
        EXPECT_EQ(number.str(), std::wstring(L"1234567") + p.decimal[0] + L"5");
    }
    if (p.warning == 0) {
        EXPECT_TRUE(boxes.empty());
    } else {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, HostText(20007));
        ASSERT_EQ(shown.texts.size(), 1u);
        EXPECT_EQ(shown.texts[0], p.warning == 20011 ? HostText(20011, p.codes) : HostText(p.warning));
    }
    // Leaving restores the classic locale.
    std::wostringstream number;
    number << 1.5;
    EXPECT_EQ(number.str(), L"1.5");
}

// When several conflicts apply, one box is shown: with a comma for decimal, date and list alike,
// the list warning 20010 appears and the date warning 20009 does not.
INSTANTIATE_TEST_SUITE_P(
    Separators, PunctuationTest,
    testing::Values(Punctuation{"CommaDecimalSemicolonList", L",", L".", L";", 0},
                    Punctuation{"PointDecimalCommaList", L".", L"/", L",", 0},
                    Punctuation{"ListSameAsDecimal", L",", L"/", L",", 20010},
                    Punctuation{"DateSameAsDecimal", L".", L".", L",", 20009},
                    Punctuation{"ListWarningReplacesDateWarning", L",", L",", L",", 20010},
                    Punctuation{"TwoCharacterDecimal", L",.", L"/", L";", 20011, L" 2c 2e"},
                    Punctuation{"OtherDecimalCharacter", L"\x066b", L"/", L";", 20011, L" 66b"}));

TEST_F(LocaleInfoTest, ReadsTheTimeFieldsAndTheCodePage) {
    SetValues(Punctuation{"", L",", L".", L";", 0});
    const LocaleInfo info(StandIn);
    EXPECT_STREQ(info.NarrowDecimalSeparator(), ",");
    EXPECT_STREQ(info.ThousandsSeparator(), L".");
    EXPECT_STREQ(info.TimeSeparator(), L":");
    EXPECT_STREQ(info.DateSeparator(), L".");
    EXPECT_STREQ(info.AmDesignator(), L"vorm.");
    EXPECT_STREQ(info.PmDesignator(), L"nachm.");
    EXPECT_TRUE(info.Is24Hour());
    EXPECT_EQ(info.CodePage(), 850);
}

TEST_F(LocaleInfoTest, AFailedReadStopsReadingWarnsAndInstallsNothing) {
    SetValues(Punctuation{"", L",", L".", L";", 0});
    // The time separator is read before the date and keeps its value. The list separator, the
    // 24-hour flag and the code page come later and stay empty, false and 0, although the map
    // could answer them.
    values.erase(LOCALE_SDATE);
    {
        const LocaleInfo info(StandIn);
        EXPECT_FALSE(info.NumericLocaleInstalled());
        EXPECT_STREQ(info.TimeSeparator(), L":");
        EXPECT_STREQ(info.DateSeparator(), L"");
        EXPECT_STREQ(info.ListSeparator(), L"");
        EXPECT_FALSE(info.Is24Hour());
        EXPECT_EQ(info.CodePage(), 0);
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, HostText(20007));
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_EQ(shown.texts[0], HostText(20008));
}

TEST_F(LocaleInfoTest, ANumericLocaleSetByTheHostIsLeftAlone) {
    // Commas throughout would normally bring up a warning, so the absence of a box shows that the
    // check is skipped when the C numeric locale is not "C".
    SetValues(Punctuation{"", L",", L",", L",", 0});
    ASSERT_NE(std::setlocale(LC_NUMERIC, "English"), nullptr);
    // Copied into a string, because a later setlocale call may overwrite the buffer it returned.
    const std::string hostLocale = std::setlocale(LC_NUMERIC, nullptr);
    {
        const LocaleInfo info(StandIn);
        EXPECT_FALSE(info.NumericLocaleInstalled());
        std::wostringstream number;
        number << 1.5;
        // setlocale does not change the C++ global locale, so a new stream still writes a point.
        EXPECT_EQ(number.str(), L"1.5");
    }
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), hostLocale);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(LocaleInfoTest, FormatStreamsUseTheInstalledNumericLocale) {
    SetValues(Punctuation{"", L",", L".", L";", 0});
    // The object must be alive when the format stream is made, since the numeric locale is
    // withdrawn with it.
    const LocaleInfo info(StandIn);
    ZEL::OFormatStringStream text(L"%1 V");
    text << 2.5;
    EXPECT_STREQ(text.str().c_str(), L"2,5 V");
}

struct Canonical {
    const wchar_t* user;
    const wchar_t* canonical;
    // The result when only the decimal point is translated: "1.5,2.5" becomes "1,5,2,5", with the
    // list comma left as it is, whereas a full translation gives "1,5;2,5".
    const wchar_t* decimalOnly;
};

class CanonicalNumberTest : public LocaleInfoTest, public testing::WithParamInterface<Canonical> {};

TEST_P(CanonicalNumberTest, TranslatesSeparators) {
    SetValues(Punctuation{"", L",", L".", L";", 0});
    const LocaleInfo info(StandIn);
    const Canonical& c = GetParam();
    EXPECT_STREQ(info.ToCanonicalNumber(c.user).c_str(), c.canonical);
    EXPECT_STREQ(info.FromCanonicalNumber(c.canonical, false).c_str(), c.user);
    EXPECT_STREQ(info.FromCanonicalNumber(c.canonical, true).c_str(), c.decimalOnly);
}

INSTANTIATE_TEST_SUITE_P(Numbers, CanonicalNumberTest,
                         testing::Values(Canonical{L"1,5;2,5", L"1.5,2.5", L"1,5,2,5"},
                                         Canonical{L"", L"", L""}, Canonical{L"-3 x", L"-3 x", L"-3 x"}));

TEST_F(LocaleInfoTest, SeparatorsThatWereNotReadLeaveCanonicalTextAlone) {
    SetValues(Punctuation{"", L",", L".", L";", 0});
    // The decimal separator has been read by the time the list separator fails, so points and
    // commas of numbers are still translated, while the list separator stays as it stands in both
    // directions.
    values.erase(LOCALE_SLIST);
    const LocaleInfo info(StandIn);
    EXPECT_STREQ(info.FromCanonicalNumber(L"1.5,2", false).c_str(), L"1,5,2");
    EXPECT_STREQ(info.ToCanonicalNumber(L"1,5;2").c_str(), L"1.5;2");
}

TEST(LocaleInfo, FixedValues) {
    EXPECT_EQ(LocaleInfo::SeparatorCapacity(), 8);
    EXPECT_EQ(LocaleInfo::DesignatorCapacity(), 16);
    EXPECT_EQ(LocaleInfo::UserLcid(), 0x400u);
    EXPECT_EQ(LocaleInfo::SystemLcid(), 0x800u);
    EXPECT_TRUE(LocaleInfo::ClassicLocale() == std::locale::classic());
}

} // namespace
