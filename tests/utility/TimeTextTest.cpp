/*
 * Checks how a time becomes text and how ISO text becomes a time again. The clock and date tests
 * take the AM and PM designators from the user's locale but expect a month/day/year short date, so
 * they need a user locale of that form. The ISO tests are tables of cases, one for writing and one
 * for reading, followed by two round trips that feed the written text back to the reader. A time
 * is given as seconds since 1970 with an optional offset, which is UTC minus local time, so zones
 * ahead of UTC have negative offsets.
 */
#include "utility/LocaleInfo.h"
#include "utility/String.h"
#include "utility/Time.h"

#include "host/boxes/MessageBoxAnswerer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>

namespace {

using ZEL::Time;

// No box may wait for a person.
MessageBoxAnswerer answerer;

// NaN stands for a time without an offset. It compares unequal even to itself, so the tests ask
// std::isnan instead of using ==.
constexpr double NoOffset = std::numeric_limits<double>::quiet_NaN();

// The length comes from the string and not from a terminator, so a character behind an embedded
// null would still count in a comparison.
std::wstring Text(const ZEL::String& text) {
    return std::wstring(text.c_str(), text.Length());
}

struct ClockCase {
    int hour, minute;
    // Carries a fraction, so that a case can lie on either side of the rounding to whole seconds.
    double seconds;
    // Without the designator, which the test appends after one space.
    const wchar_t* clock;
    bool pm;
};

class TwelveHourTest : public testing::TestWithParam<ClockCase> {};

TEST_P(TwelveHourTest, ShowsTheTimeOfDayInTheUsersTwelveHourForm) {
    const ClockCase& c = GetParam();
    const std::wstring designator = Text(c.pm ? LocaleInfo::PmText() : LocaleInfo::AmText());
    // With an empty designator the expected text would end in a bare space, so the test stops
    // here.
    ASSERT_FALSE(designator.empty());
    EXPECT_EQ(Text(Time::FromTimeOfDay(c.hour, c.minute, c.seconds).FormatTimeOfDay()),
              std::wstring(c.clock) + L" " + designator);
}

// Seconds are rounded first and then carry: 9:05:59.6 becomes 9:06:00, while 11:59:59.4 stays at
// 59. A half goes up, so 23:59:59.5 passes midnight and shows as 12:00:00 with the AM designator.
// Hours 0 and 12 both show as 12.
INSTANTIATE_TEST_SUITE_P(Clock, TwelveHourTest,
                         testing::Values(ClockCase{0, 30, 0, L"12:30:00", false},
                                         ClockCase{12, 0, 0, L"12:00:00", true},
                                         ClockCase{13, 5, 9, L"1:05:09", true},
                                         ClockCase{9, 5, 59.6, L"9:06:00", false},
                                         ClockCase{11, 59, 59.4, L"11:59:59", false},
                                         ClockCase{23, 59, 59.5, L"12:00:00", false}));

TEST(TimeText, DatesOf1970AndEarlierAreEmpty) {
    EXPECT_TRUE(Time(5, NoOffset).FormatDate().IsEmpty());
    // 365 days of 86400 seconds make 31536000, so this is the last second of 1970.
    EXPECT_TRUE(Time(31535999, NoOffset).FormatDate().IsEmpty());
    EXPECT_TRUE(Time(-86400 * 400.0, NoOffset).FormatDate().IsEmpty());
    // The space between date and clock is written even when the date is empty, hence the leading
    // space.
    EXPECT_EQ(Text(Time(5, NoOffset).FormatDateTime()), L" 12:00:05 " + Text(LocaleInfo::AmText()));
}

TEST(TimeText, ShowsTheUsersShortDate) {
    const Time time = Time::FromLocalDateTime(2008, 7, 25, 14, 30, 5);
    EXPECT_EQ(Text(time.FormatDate()), L"7/25/2008");
    EXPECT_EQ(Text(time.FormatDateTime()), L"7/25/2008 2:30:05 " + Text(LocaleInfo::PmText()));
    // 1e15 seconds is more than 31 million years. Such a date has no short form, and the result is
    // empty instead of an error.
    EXPECT_TRUE(Time(1e15, NoOffset).FormatDate().IsEmpty());
}

TEST(TimeText, WritesTheDateInTheStreamsLocale) {
    std::wostringstream out;
    out.imbue(std::locale::classic());
    Time::FromLocalDateTime(2008, 7, 25, 14, 30, 5, -36000).WriteDate(out, false);
    EXPECT_EQ(out.str(), L"07/25/08");
    EXPECT_TRUE(out.good());

    // A date in 1970 is left out without touching the stream's state, whereas the distant date
    // further down also writes nothing but sets the fail state. A caller can tell the two apart
    // only by the state.
    std::wostringstream early;
    Time(86400 * 200.0, NoOffset).WriteDate(early, false);
    EXPECT_EQ(early.str(), L"");
    EXPECT_TRUE(early.good());

    std::wostringstream distant;
    Time(1e13, NoOffset).WriteDate(distant, false);
    EXPECT_EQ(distant.str(), L"");
    EXPECT_TRUE(distant.fail());
}

struct IsoCase {
    Time time;
    // Selects the text in UTC with a closing Z; otherwise the local digits are written, followed
    // by the offset if there is one.
    bool utc;
    const wchar_t* text;
};

class ToIsoTest : public testing::TestWithParam<IsoCase> {};

TEST_P(ToIsoTest, WritesTheBasicFormat) {
    const IsoCase& c = GetParam();
    EXPECT_EQ(Text(c.time.ToIsoText(c.utc)), c.text);
}

// The sign in the text is the reverse of the stored offset: -36000 seconds is written as +10, and
// in UTC 14:30:05 becomes 04:30:05Z. Minutes of the offset appear only when they are not zero, so
// -37800 gives +1030. An offset of zero is written as -00, which keeps it distinct from no offset,
// where nothing follows the seconds.
INSTANTIATE_TEST_SUITE_P(
    Times, ToIsoTest,
    testing::Values(
        IsoCase{Time::FromLocalDateTime(2008, 7, 25, 14, 30, 5, -36000), false, L"20080725T143005+10"},
        IsoCase{Time::FromLocalDateTime(2008, 7, 25, 14, 30, 5, -36000), true, L"20080725T043005Z"},
        IsoCase{Time::FromLocalDateTime(2008, 7, 25, 14, 30, 5.25), false, L"20080725T143005.25"},
        IsoCase{Time::FromLocalDateTime(2008, 7, 25, 14, 30, 0, 0), false, L"20080725T143000-00"},
        IsoCase{Time::FromLocalDateTime(2008, 7, 25, 9, 0, 10, -37800), false, L"20080725T090010+1030"},
        IsoCase{Time::FromLocalDateTime(2008, 7, 25, 9, 0, 59.5, 19800), false, L"20080725T090059.5-0530"},
        // The calendar digits, also where the user's calendar has no such date.
        IsoCase{Time::FromLocalDateTime(1500, 6, 1, 12, 0, 0), false, L"15000601T120000"},
        IsoCase{Time::FromLocalDateTime(2200, 3, 1, 0, 1, 2), false, L"22000301T000102"},
        // Seconds are rounded to the microsecond before the fields are taken, so they carry over whole.
        IsoCase{Time::FromLocalDateTime(2008, 7, 25, 14, 29, 59.9999996), false, L"20080725T143000"},
        IsoCase{Time::FromLocalDateTime(2008, 12, 31, 23, 59, 59.9999999), false, L"20090101T000000"},
        IsoCase{Time::FromLocalDateTime(2008, 7, 25, 14, 30, 9.9999996), false, L"20080725T143010"},
        IsoCase{Time::FromLocalDateTime(2008, 7, 25, 14, 30, 9.999999), false, L"20080725T143009.999999"}));

struct FromIsoCase {
    const wchar_t* text;
    HRESULT result;
    double value;  // for S_OK and S_FALSE
    double offset; // NaN: none
};

class FromIsoTest : public testing::TestWithParam<FromIsoCase> {};

TEST_P(FromIsoTest, ReadsTheBasicFormatAndRefusesInvalidFields) {
    const FromIsoCase& c = GetParam();
    // Starts with a value and an offset that no case expects, so a reader that leaves either of
    // them in place is noticed.
    Time time(123, -60);
    EXPECT_EQ(time.FromIsoText(c.text), c.result);
    if (FAILED(c.result)) {
        // A refused text must reset the value to zero; the old 123 may not survive.
        EXPECT_EQ(time.LocalValue(), 0);
        return;
    }
    EXPECT_DOUBLE_EQ(time.LocalValue(), c.value);
    EXPECT_EQ(time.HasOffset(), !std::isnan(c.offset));
    if (!std::isnan(c.offset)) {
        // Exact comparison works because the values in the table are whole seconds or end in .25,
        // which a double holds without rounding.
        EXPECT_EQ(time.UtcValue() - time.LocalValue(), c.offset);
    }
}

// Day 14085 after 1 January 1970, times 86400, plus 52205 seconds for 14:30:05.
constexpr double July25At143005 = 1216996205;

// S_OK needs a zone at the end, S_FALSE means that the date and time were read but no valid zone
// followed. A closing Z gives S_OK and still records no offset. Seconds may be missing only if a
// zone follows: 1430-0530 is read as 14:30:00, five seconds before the constant, but 1430 alone is
// refused. The offset never shifts the local value.
INSTANTIATE_TEST_SUITE_P(Texts, FromIsoTest,
                         testing::Values(FromIsoCase{L"20080725T1430", E_INVALIDARG, 0, NoOffset},
                                         FromIsoCase{L"20080725T14300", E_INVALIDARG, 0, NoOffset},
                                         FromIsoCase{L"20080725T143005", S_FALSE, July25At143005, NoOffset},
                                         FromIsoCase{L"20080725T143005Z", S_OK, July25At143005, NoOffset},
                                         FromIsoCase{L"20080725T143005+1030", S_OK, July25At143005, -37800},
                                         FromIsoCase{L"20080725T143005-05", S_OK, July25At143005, 18000},
                                         FromIsoCase{L"20080725T143005.25+10", S_OK, July25At143005 + 0.25,
                                                     -36000},
                                         FromIsoCase{L"20080725T1430-0530", S_OK, July25At143005 - 5, 19800},
                                         FromIsoCase{L"20080725T143005?", S_FALSE, July25At143005, NoOffset},
                                         FromIsoCase{L"20081325T143005Z", E_INVALIDARG, 0, NoOffset},
                                         FromIsoCase{L"20080230T143005Z", E_INVALIDARG, 0, NoOffset},
                                         FromIsoCase{L"20080725T993005Z", E_INVALIDARG, 0, NoOffset},
                                         FromIsoCase{L"20080725T146005Z", E_INVALIDARG, 0, NoOffset},
                                         FromIsoCase{L"20080725T143075Z", E_INVALIDARG, 0, NoOffset},
                                         FromIsoCase{L"20080725T143005+2500", E_INVALIDARG, 0, NoOffset},
                                         FromIsoCase{L"20080725T143005+1075", E_INVALIDARG, 0, NoOffset},
                                         FromIsoCase{L"00500725T143005Z", E_INVALIDARG, 0, NoOffset},
                                         FromIsoCase{L"2008-07-25T14:30", E_INVALIDARG, 0, NoOffset},
                                         FromIsoCase{L"20080725 143005Z", E_INVALIDARG, 0, NoOffset},
                                         FromIsoCase{L"2008O725T143005Z", E_INVALIDARG, 0, NoOffset}));

TEST(TimeText, IsoTextReadsBackTheSameTime) {
    const Time original = Time::FromLocalDateTime(2031, 12, 31, 23, 59, 58.5, -19800);
    Time copy;
    // The local form is used because it carries the offset; a text ending in Z would read back
    // without one.
    EXPECT_EQ(copy.FromIsoText(original.ToIsoText(false)), S_OK);
    // Half a second is exact in binary and in the text, so no tolerance is needed here.
    EXPECT_EQ(copy.LocalValue(), original.LocalValue());
    EXPECT_EQ(copy.UtcValue(), original.UtcValue());
}

// Every time of the years the text can carry reads back within the microsecond the text keeps.
TEST(TimeText, IsoTextOfSeededTimesReadsBackWithinAMicrosecond) {
    // A fixed seed repeats the same times on each run, so a failure can be reproduced.
    std::mt19937_64 random(25);
    const double first = Time::FromLocalDateTime(1971, 1, 1, 0, 0, 0).LocalValue();
    const double last = Time::FromLocalDateTime(2105, 12, 31, 23, 59, 59).LocalValue();
    std::uniform_real_distribution<double> instant(first, last);
    // 56 quarter hours are 14 hours, to either side of UTC; each step is 900 seconds.
    std::uniform_int_distribution<int> quarterHours(-56, 56);
    for (int n = 0; n < 2000; ++n) {
        // Every fourth time ends a minute by less than half a microsecond.
        double value = instant(random);
        // 59.9999996 rounds to 60.000000 at six decimals, so the text must carry into the next
        // minute and perhaps further, up to the year.
        if (n % 4 == 0)
            value = std::floor(value / 60) * 60 + 59.9999996;
        const Time original(value, quarterHours(random) * 900.0);
        const ZEL::String text = original.ToIsoText(false);
        Time copy;
        ASSERT_EQ(copy.FromIsoText(text), S_OK) << Text(text);
        // Rounding to the microsecond moves a time by about half a microsecond at most, which
        // leaves room for the error of the double itself.
        ASSERT_NEAR(copy.LocalValue(), original.LocalValue(), 1e-6) << Text(text);
        ASSERT_EQ(copy.UtcValue() - copy.LocalValue(), original.UtcValue() - original.LocalValue());
    }
}

} // namespace
