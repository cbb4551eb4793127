// Runs with the user's locale set to German: decimal comma, list semicolon, 24-hour clock.
#include "utility/FormatStream.h"
#include "utility/LocaleInfo.h"
#include "utility/StringStream.h"
#include "utility/Time.h"

#include "host/boxes/MessageBoxAnswerer.h"

#include <gtest/gtest.h>

#include <clocale>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Must be defined before the answerer, whose callback appends to it: objects of one file are
// constructed in the order of their definitions.
std::vector<std::wstring> boxes;
MessageBoxAnswerer answerer([](const MessageBoxAnswerer::Box& box) { boxes.push_back(box.text); });

std::wstring Text(const ZEL::String& text) {
    return std::wstring(text.c_str(), text.Length());
}

TEST(UserLocale, ReadsTheUsersPunctuationAndInstallsItWithoutAWarning) {
    const LocaleInfo& info = LocaleInfo::Instance();
    EXPECT_EQ(&info, &LocaleInfo::Instance());
    EXPECT_STREQ(info.DecimalSeparator(), L",");
    EXPECT_STREQ(info.ListSeparator(), L";");
    EXPECT_STREQ(info.DateSeparator(), L".");
    EXPECT_STREQ(info.NarrowDecimalSeparator(), ",");
    EXPECT_TRUE(info.Is24Hour());
    EXPECT_TRUE(info.NumericLocaleInstalled());
    EXPECT_TRUE(boxes.empty());
    // A null locale name only asks for the current setting and changes nothing.
    EXPECT_STRNE(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST(UserLocale, UserTextsUseTheDecimalCommaAndMachineTextsThePoint) {
    // Called for its effect, since the result is dropped: the plain streams below rely on the
    // installed punctuation, also when this test runs alone.
    LocaleInfo::Instance();
    ZEL::OFormatStringStream message(L"%1 s");
    message << 2.5;
    EXPECT_EQ(Text(message.str()), L"2,5 s");

    // No locale is imbued, so the stream takes the global one. The comma must appear, but no
    // grouping of the thousands.
    std::wostringstream user;
    user << std::fixed << std::setprecision(1) << 1234567.5;
    EXPECT_EQ(user.str(), L"1234567,5");
    std::ostringstream narrowUser;
    narrowUser << std::fixed << std::setprecision(1) << 1234567.5;
    EXPECT_EQ(narrowUser.str(), "1234567,5") << "narrow streams take the same punctuation";
    std::istringstream narrowTyped("2,5");
    double typed = 0;
    narrowTyped >> typed;
    EXPECT_EQ(typed, 2.5);

    ZEL::Automation::ClassicOStringStream machine;
    machine << 2.5;
    EXPECT_EQ(Text(machine.str()), L"2.5");
}

TEST(UserLocale, TimesShowInTheUsersTwentyFourHourForm) {
    const ZEL::Time time = ZEL::Time::FromLocalDateTime(2008, 7, 25, 13, 5, 9);
    EXPECT_EQ(Text(time.FormatTimeOfDay()), L"13:05:09");
    EXPECT_EQ(Text(ZEL::Time::FromTimeOfDay(0, 30, 0).FormatTimeOfDay()), L"0:30:00");
    // The fields are year, month, day of the week and day, so 5 is Friday and 25 the day.
    SYSTEMTIME date{2008, 7, 5, 25, 0, 0, 0, 0};
    wchar_t shortDate[64];
    // The expected date comes from Windows itself, so the test does not depend on how the user's
    // short date is set up.
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, shortDate, 64);
    EXPECT_EQ(Text(time.FormatDateTime()), std::wstring(shortDate) + L" 13:05:09");
    // The machine text of a time is the same in every locale.
    EXPECT_EQ(Text(time.ToIsoText(false)), L"20080725T130509");
}

} // namespace
