// The texts of the time entry as pure functions, with the separators given: numbers and clock forms
// written, clock and number texts read, typed times checked, units converted.
#include "controls/NumberText.h"
#include "controls/TimeUnits.h"
#include "controls/TimeValueText.h"
#include "controls/UserNumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ZELTimeGUI;
using namespace ZELTimeUnitCtrl;
using ZELControls::IsWholeDouble;
using ZELControls::IsWholeLong;
using ZELControls::ReadDouble;

namespace {

// Comparisons with NaN are false, so it slips past range checks written as a simple "less than";
// the tests feed it to the functions that must catch it.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(TimeValueText, TheStepGivesTheDecimalsAndTheFractionStyle) {
    // The decimals are those needed to write the step: 0.25 needs two and 2.5 needs one.
    // 0.9999999999 is a whole 1 within six decimals and is kept as 1. A zero, negative or NaN step
    // is unusable and is replaced by 0.000001 with six decimals and stripped zeros.
    struct Case {
        double step;
        int decimals;
        double keptStep;
        int style;
    } cases[] = {
        {0.25, 2, 0.25, PadFraction},
        {0.5, 1, 0.5, PadFraction},
        {0.0001, 4, 0.0001, PadFraction},
        {0.123456, 6, 0.123456, PadFraction},
        {1, 0, 1, PadFraction},
        {0.9999999999, 0, 1, PadFraction},
        {2.5, 1, 2.5, PadFraction},
        {7.4, 1, 7.4, PadFraction},
        {0, 6, 0.000001, StripFraction},
        {-3, 6, 0.000001, StripFraction},
        {NaN, 6, 0.000001, StripFraction},
    };
    for (const Case& c : cases) {
        const StepFormat format = FormatForStep(c.step);
        EXPECT_EQ(format.decimals, c.decimals) << c.step;
        EXPECT_DOUBLE_EQ(format.step, c.keptStep) << c.step;
        EXPECT_EQ(format.fractionStyle, c.style) << c.step;
    }
}

TEST(TimeValueText, NumbersHaveTheirDecimalsPaddedOrStripped) {
    // Stripping removes trailing zeros but leaves one digit after the separator: 2 is "2.000000"
    // at six decimals and ends as "2.0". Padding keeps them, so 1 at three decimals is "1,000"
    // with a decimal comma. Ties round away from zero, so 2.5 without decimals gives "3".
    struct Case {
        double value;
        int decimals, style;
        wchar_t decimal;
        const wchar_t* text;
    } cases[] = {
        {2.5, 6, StripFraction, L'.', L"2.5"},
        {2, 6, StripFraction, L'.', L"2.0"},
        {2, 6, StripFraction, L',', L"2,0"},
        {90, 6, StripFraction, L'.', L"90.0"},
        {3.14159, 2, PadFraction, L'.', L"3.14"},
        {1, 3, PadFraction, L',', L"1,000"},
        {-0.5, 1, PadFraction, L'.', L"-0.5"},
        {0.000001, 6, StripFraction, L'.', L"0.000001"},
        {2.5, 0, PadFraction, L'.', L"3"},
        {-2.5, 0, PadFraction, L'.', L"-3"},
        {1e10, 0, PadFraction, L'.', L"10000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.value, {c.decimals, c.style, c.decimal}), c.text) << c.value;
}

TEST(TimeValueText, HugeValuesFitTheEditAndValuesThatAreNoNumberShowNothing) {
    // Written out, 1e300 would need 301 digits before the separator, so numbers that do not fit
    // MaxNumberText switch to the exponent form.
    const std::wstring huge = FormatNumber(1e300, {6, PadFraction, L'.'});
    EXPECT_LE(huge.size(), MaxNumberText);
    EXPECT_EQ(huge, L"1.000000e+300");
    EXPECT_LE(FormatInteger(-1e200).size(), MaxNumberText);
    EXPECT_EQ(FormatInteger(3e9), L"3000000000");
    EXPECT_EQ(FormatInteger(NaN), L"");
    EXPECT_EQ(FormatNumber(INFINITY, {2, PadFraction, L'.'}), L"");
    // A value that cannot be split into clock fields is reported by the flag, which callers have
    // to look at before they use the fields. Two million hours still fit, although their
    // 7,200,000,000 seconds exceed a 32-bit integer.
    EXPECT_FALSE(SplitClock(NaN, {1, PadFraction, L'.'}).representable);
    EXPECT_FALSE(SplitClock(1e300, {1, PadFraction, L'.'}).representable);
    EXPECT_TRUE(SplitClock(3600.0 * 2000000, {1, PadFraction, L'.'}).representable);
}

TEST(TimeValueText, RoundingHalfAwayFromZero) {
    EXPECT_EQ(RoundHalfAway(2.5), 3);
    EXPECT_EQ(RoundHalfAway(-2.5), -3);
    EXPECT_EQ(RoundHalfAway(2.4), 2);
    EXPECT_EQ(RoundHalfAway(0), 0);
}

struct ClockCase {
    double value;
    int decimals, style;
    const wchar_t* text;
};

// The value is split once into sign, fields and fraction, and the formatter only joins them.
// twoDigits pads the hours: 3725 s starts with "01:" when it is set and with "1:" when it is not.
std::wstring Hms(double value, int decimals, int style, bool twoDigits, wchar_t decimal = L'.') {
    return FormatHMS(SplitClock(value, {decimals, style, decimal}), L':', twoDigits);
}
std::wstring Ms(double value, int decimals, int style, bool total) {
    return FormatMS(SplitClock(value, {decimals, style, L'.'}), L':', total);
}

TEST(TimeValueText, ClockFormsOfHoursMinutesAndSeconds) {
    // Without decimals a clock form drops the fraction, so 5.9 gives "00:00:05", while
    // FormatNumber would round. Hours grow beyond two digits when needed: 360000 / 3600 = 100. A
    // negative time has one sign in front of all its fields.
    const ClockCase hms[] = {
        {3725.5, 1, PadFraction, L"01:02:05.5"}, {3725, 0, PadFraction, L"01:02:05"},
        {5.9, 0, PadFraction, L"00:00:05"},      {-90, 6, StripFraction, L"-00:01:30.0"},
        {360000, 0, PadFraction, L"100:00:00"},
    };
    for (const ClockCase& c : hms)
        EXPECT_EQ(Hms(c.value, c.decimals, c.style, true), c.text) << c.value;
    EXPECT_EQ(Hms(7200, 6, StripFraction, false), L"2:00:00.0");
    EXPECT_EQ(Hms(3725.5, 1, PadFraction, false, L','), L"1:02:05,5");

    // For -0.5 the minutes and the whole seconds are both 0, so the sign cannot be carried by a
    // field and has to be kept apart from them.
    const ClockCase ms[] = {
        {90, 6, StripFraction, L"1:30.0"},
        {-0.5, 1, PadFraction, L"-0:00.5"},
        {59.25, 2, PadFraction, L"0:59.25"},
    };
    for (const ClockCase& c : ms)
        EXPECT_EQ(Ms(c.value, c.decimals, c.style, false), c.text) << c.value;
    // 3725 = 62 * 60 + 5, so the hour is counted within the minutes.
    EXPECT_EQ(Ms(3725, 0, PadFraction, true), L"62:05") << "all the minutes";
}

TEST(TimeValueText, AFractionThatRoundsUpCarriesIntoTheSeconds) {
    // Rounding the fraction to its decimals can give a full second, which must move up through the
    // fields, or the text would read "00:00:05.1" or show 60 seconds. 3599.96 at one decimal
    // rounds to 3600.0 and carries through seconds and minutes to "1:00:00.0"; 5.94 stays below
    // and carries nothing.
    EXPECT_EQ(Hms(5.9999996, 6, StripFraction, true), L"00:00:06.0");
    EXPECT_EQ(Ms(59.99999996, 6, StripFraction, false), L"1:00.0");
    EXPECT_EQ(Hms(3599.96, 1, PadFraction, false), L"1:00:00.0");
    EXPECT_EQ(Hms(5.94, 1, PadFraction, true), L"00:00:05.9");
}

TEST(TimeValueText, ClockTextsAreReadFromTheirLastField) {
    // Reading starts at the end, so the last field is seconds whatever the number of fields:
    // "1:30" is 90 s and "2:00:00" is 7200 s. An empty field counts as 0, which makes "1::" one
    // hour. With '.' as time separator, "1.30" is a clock text and not a fraction.
    struct Case {
        const wchar_t* text;
        wchar_t time, decimal;
        double seconds;
    } cases[] = {
        {L"1:30", L':', L'.', 90},   {L"1:02:03.5", L':', L'.', 3723.5},
        {L"-1:30", L':', L'.', -90}, {L"1::", L':', L'.', 3600},
        {L"::", L':', L'.', 0},      {L":30", L':', L'.', 30},
        {L"90", L':', L'.', 90},     {L"1:02,5", L':', L',', 62.5},
        {L"1.30", L'.', L',', 90},   {L"2:00:00", L':', L'.', 7200},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ParseClockText(c.text, c.time, c.decimal), c.seconds) << c.text;
    EXPECT_EQ(ParseNumberText(L"", L'.'), 0);
    EXPECT_EQ(ParseNumberText(L"-", L'.'), 0);
}

TEST(NumberText, AWholeNumberUsesTheWholeText) {
    // Reading must use up the text to its end: "12abc" and "1e" leave something over and fail.
    // Leading blanks and a sign are accepted. "inf" and "0x10" are refused, although the C
    // library's own conversion functions take them. "1e3" is a double but no long.
    struct Case {
        const wchar_t* text;
        bool wholeDouble, wholeLong;
    } cases[] = {
        {L"12", true, true},     {L"", false, false},      {L"12abc", false, false}, {L"1e3", true, false},
        {L"1-2", false, false},  {L"0.5.3", false, false}, {L"1e", false, false},    {L"-", false, false},
        {L".", false, false},    {L".5", true, false},     {L"5.", true, false},     {L" 12", true, true},
        {L"+3", true, true},     {L"-7", true, true},      {L"1e+2", true, false},   {L"inf", false, false},
        {L"0x10", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsWholeDouble(c.text, L'.'), c.wholeDouble) << c.text;
        EXPECT_EQ(IsWholeLong(c.text), c.wholeLong) << c.text;
    }
    // The separator passed in is the only one accepted, so a '.' ends the number when the decimal
    // separator is a comma.
    EXPECT_TRUE(IsWholeDouble(L"0,5", L','));
    EXPECT_FALSE(IsWholeDouble(L"0.5", L','));
}

TEST(NumberText, ReadsThePrefixThatIsANumber) {
    // Reading stops at the first character that cannot continue the number and reports how many
    // were used. An exponent without digits is not part of the number, so "1e" reads as 1.
    EXPECT_DOUBLE_EQ(ReadDouble(L"1-2", L'.').value, 1);
    EXPECT_EQ(ReadDouble(L"1-2", L'.').used, 1);
    EXPECT_DOUBLE_EQ(ReadDouble(L"1e", L'.').value, 1);
    EXPECT_DOUBLE_EQ(ReadDouble(L"-2.5e1x", L'.').value, -25);
    // Values out of range are held at the limit instead of failing: overflow gives a signed
    // HUGE_VAL, underflow gives 0, and a long stops at 2147483647.
    EXPECT_EQ(ReadDouble(L"1e999", L'.').value, HUGE_VAL);
    EXPECT_EQ(ReadDouble(L"-1e999", L'.').value, -HUGE_VAL);
    EXPECT_EQ(ReadDouble(L"1e-999", L'.').value, 0);
    EXPECT_EQ(ZELControls::ReadLong(L"99999999999").value, 2147483647);
}

TEST(NumberText, DoublesAsTheStreamWritesThem) {
    using ZELControls::FormatDoubleText;
    EXPECT_EQ(FormatDoubleText(5, 0, false, L'.'), L"5");
    EXPECT_EQ(FormatDoubleText(0.001, 0, false, L'.'), L"0.001");
    EXPECT_EQ(FormatDoubleText(3.3, 0, false, L','), L"3,3");
    // A precision of 0 stands for the stream's default of six significant digits, hence the
    // exponent for seven digits. Without the fixed flag, the precision counts significant digits,
    // so 2.123456 at 2 gives "2.1"; with it, it counts decimals.
    EXPECT_EQ(FormatDoubleText(1234567, 0, false, L'.'), L"1.23457e+06");
    EXPECT_EQ(FormatDoubleText(2.5, 3, true, L'.'), L"2.500");
    EXPECT_EQ(FormatDoubleText(2.123456, 2, false, L'.'), L"2.1");
}

TEST(TimeSyntax, ShapesOfATime) {
    // The check looks at the shape only and needs at least one digit, so signs and separators
    // alone are refused. There may be one decimal separator and two time separators, which makes
    // "1:2:3:4" and "1.5.3" invalid. A field may be empty, as in ":30" or "1:30:".
    struct Case {
        const wchar_t* text;
        int code;
    } cases[] = {
        {L"", EmptyText},      {L"abc", BadSyntax},   {L"1-2", BadSyntax},     {L"-", BadSyntax},
        {L".", BadSyntax},     {L":", BadSyntax},     {L"-:.", BadSyntax},     {L"1:30", Valid},
        {L"1:02:03.5", Valid}, {L"-1:30", Valid},     {L"-1:02:03", Valid},    {L"-1:02:03.5", BadSyntax},
        {L"1.5", Valid},       {L"1.5.3", BadSyntax}, {L"1:2:3:4", BadSyntax}, {L"--1", BadSyntax},
        {L"-5", Valid},        {L"12", Valid},        {L":30", Valid},         {L"1:30.5", Valid},
        {L"1 30", BadSyntax},  {L"-.5", Valid},       {L"1:30:", Valid},
    };
    for (const Case& c : cases) {
        const ValidationResult result = CheckTimeSyntax(c.text, L':', L'.');
        EXPECT_EQ(result.code, c.code) << c.text;
        EXPECT_EQ(result.ok, c.code == Valid) << c.text;
    }
    EXPECT_EQ(CheckTimeSyntax(L"1,5", L':', L',').code, Valid);
    EXPECT_EQ(CheckTimeSyntax(L"1.5", L':', L',').code, BadSyntax);
    // The text holds a single backslash, which is neither digit, sign nor separator.
    EXPECT_EQ(CheckTimeSyntax(L"1\\5", L':', L'.').code, BadSyntax);
}

TEST(TimeSyntax, TheRangeExcludesItsLowerBound) {
    const double minimum = 0.999999999, maximum = 604800;
    EXPECT_EQ(CheckTimeRange(1, minimum, maximum).code, Valid);
    EXPECT_EQ(CheckTimeRange(0.5, minimum, maximum).code, TooSmall);
    EXPECT_EQ(CheckTimeRange(minimum, minimum, maximum).code, TooSmall);
    EXPECT_EQ(CheckTimeRange(604800, minimum, maximum).code, Valid);
    EXPECT_EQ(CheckTimeRange(604801, minimum, maximum).code, TooLarge);
    // NaN has to be refused although no comparison with it is true; a check for "not greater than
    // the minimum" does that, while "less than or equal" would let it through as valid.
    EXPECT_EQ(CheckTimeRange(NaN, minimum, maximum).code, TooSmall);
}

TEST(TimeUnits, TextsInSecondsByUnit) {
    // A plain unit multiplies the number by its length in seconds: 90 * 60 = 5400 and 500 / 1000 =
    // 0.5. The clock units already read as seconds and need no factor.
    EXPECT_DOUBLE_EQ(TextToSeconds(L"90", Minutes, L':', L'.'), 5400);
    EXPECT_DOUBLE_EQ(TextToSeconds(L"1.5", Hours, L':', L'.'), 5400);
    EXPECT_DOUBLE_EQ(TextToSeconds(L"500", Milliseconds, L':', L'.'), 0.5);
    EXPECT_DOUBLE_EQ(TextToSeconds(L"500000", Microseconds, L':', L'.'), 0.5);
    EXPECT_DOUBLE_EQ(TextToSeconds(L"1:30", MinutesSecondsClock, L':', L'.'), 90);
    EXPECT_DOUBLE_EQ(TextToSeconds(L"1:00:00", HoursMinutesSecondsClock, L':', L'.'), 3600);
    EXPECT_DOUBLE_EQ(SecondsToUnit(300, Minutes), 5);
    EXPECT_DOUBLE_EQ(UnitToSeconds(5, Minutes), 300);
}

TEST(TimeUnits, ChangingTheUnitConvertsClockValuesAndKeepsPlainNumbers) {
    // A change to or from a clock unit keeps the duration, and a change between plain units keeps
    // the number. Long times do not convert into small units: 3600 s still gives 3,600,000 ms, but
    // 7200 s gives 10000, as do 2 s in microseconds. In the other direction, 20000 hours give
    // 36,000,000 s, which is 10000 hours.
    struct Case {
        double value;
        int from, to;
        double shown;
    } cases[] = {
        {90, MinutesSecondsClock, Minutes, 1.5},
        {7200, MinutesSecondsClock, Milliseconds, 10000},
        {3600, MinutesSecondsClock, Milliseconds, 3600000},
        {0.5, HoursMinutesSecondsClock, Microseconds, 500000},
        {2, HoursMinutesSecondsClock, Microseconds, 10000},
        {5400, HoursMinutesSecondsClock, Hours, 1.5},
        {90, MinutesSecondsClock, Seconds, 90},
        {90, MinutesSecondsClock, HoursMinutesSecondsClock, 90},
        {2, Hours, HoursMinutesSecondsClock, 7200},
        {20000, Hours, MinutesSecondsClock, 36000000},
        {1.5, Minutes, MinutesSecondsClock, 90},
        {500, Milliseconds, HoursMinutesSecondsClock, 0.5},
        {90, Seconds, Minutes, 90},
        {3, Hours, Microseconds, 3},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ConvertForUnitChange(c.value, c.from, c.to), c.shown)
            << c.value << " " << c.from << "->" << c.to;
}

TEST(UserNumberText, RangeNumbersWithTheLocalesGrouping) {
    // The last argument lists group sizes from the right, and a final 0 repeats the one before it:
    // "3;2;0" turns 123456 into "1,23,456". An empty list means no grouping.
    EXPECT_EQ(GroupedNumberText(604800, L'.', L',', L"3;0"), L"604,800");
    // The range's lower bound reads as "1" because the number is rounded for display, so a message
    // can name it in a form the user recognises.
    EXPECT_EQ(GroupedNumberText(0.999999999, L'.', L',', L"3;0"), L"1");
    EXPECT_EQ(GroupedNumberText(12345.5, L',', L'.', L"3;0"), L"12.345,5");
    EXPECT_EQ(GroupedNumberText(123456, L'.', L',', L"3;2;0"), L"1,23,456");
    EXPECT_EQ(GroupedNumberText(123456, L'.', L',', L"3"), L"123,456");
    EXPECT_EQ(GroupedNumberText(604800, L'.', L',', L""), L"604800");
    EXPECT_EQ(GroupedNumberText(0.001, L',', L'.', L"3;0"), L"0,001");
}

} // namespace
