/*
 * Checks ZEL::Time, a count of seconds since 1970 with an optional offset to UTC, together with
 * the clock functions and the tick counter. Tables run calendar dates in both directions, and
 * single tests cover comparison, arithmetic, conversions and extreme values. The clock tests
 * install FakeClock through SetClockFunction, so each reading is known in advance and can be
 * counted. The last test reads the real clock and depends on the time zone the process runs in.
 */
#include "utility/Clock.h"
#include "utility/TickCounter.h"
#include "utility/Time.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

using ZEL::Time;

// Passed as the offset of a Time, this means that it has none.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct DateCase {
    unsigned year, month, day;
    long long julianDay; // 0: invalid
};

class JulianDayTest : public testing::TestWithParam<DateCase> {};

// One expected number serves both checks: 0 is the answer for an invalid date, so IsValidDate must
// agree with it being nonzero.
TEST_P(JulianDayTest, NumbersValidDatesAndRefusesOthers) {
    const DateCase& c = GetParam();
    EXPECT_EQ(Time::JulianDay(c.year, c.month, c.day), c.julianDay);
    EXPECT_EQ(Time::IsValidDate(c.year, c.month, c.day), c.julianDay != 0);
}

// From 2440588 for 1970 to 2451545 for 2000 are 10957 days: 30 years of 365 days and 7 leap days.
// The year 1900 has no 29 February, as a century year is a leap year only when 400 divides it.
INSTANTIATE_TEST_SUITE_P(Dates, JulianDayTest,
                         testing::Values(DateCase{1970, 1, 1, 2440588}, DateCase{2000, 1, 1, 2451545},
                                         DateCase{2000, 2, 29, 2451604}, DateCase{1900, 2, 29, 0},
                                         DateCase{2008, 2, 29, 2454526}, DateCase{2008, 2, 30, 0},
                                         DateCase{2007, 2, 29, 0}, DateCase{2008, 13, 1, 0},
                                         DateCase{2008, 0, 1, 0}, DateCase{2008, 1, 0, 0},
                                         DateCase{2008, 4, 31, 0}, DateCase{2008, 12, 31, 2454832}));

TEST(Time, LeapYearsFollowTheGregorianRule) {
    EXPECT_TRUE(Time::IsLeapYear(2000));
    EXPECT_TRUE(Time::IsLeapYear(2008));
    EXPECT_TRUE(Time::IsLeapYear(2400));
    EXPECT_FALSE(Time::IsLeapYear(1900));
    EXPECT_FALSE(Time::IsLeapYear(2007));
    EXPECT_FALSE(Time::IsLeapYear(2100));
}

struct CalendarCase {
    double value;
    unsigned year, month, day;
    int hour, minute;
    double seconds;
};

class CalendarTest : public testing::TestWithParam<CalendarCase> {};

TEST_P(CalendarTest, SplitsValuesIntoDateAndTimeOfDay) {
    const CalendarCase& c = GetParam();
    const Time time(c.value, NaN);
    unsigned year, month, day;
    // The flag chooses between the UTC value (true) and the local value (false).
    time.GetDate(false, year, month, day);
    EXPECT_EQ(year, c.year);
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(day, c.day);
    int hour, minute;
    double seconds;
    time.GetTimeOfDay(false, hour, minute, seconds);
    EXPECT_EQ(hour, c.hour);
    EXPECT_EQ(minute, c.minute);
    // A double near 1.7e9 has steps of about 2.4e-7, so a fraction such as 59.999999 cannot come
    // back exactly.
    EXPECT_NEAR(seconds, c.seconds, 1e-6);
}

// Runs the same table backwards, so splitting and building must be inverse to each other for each
// row.
TEST_P(CalendarTest, BuildsTheSameValueFromTheFields) {
    const CalendarCase& c = GetParam();
    const Time built = Time::FromLocalDateTime(c.year, c.month, c.day, c.hour, c.minute, c.seconds);
    EXPECT_NEAR(built.LocalValue(), c.value, 1e-6);
    EXPECT_FALSE(built.HasOffset());
}

// In the row for the year 2000, 3723.5 seconds are 3600 + 2 * 60 + 3.5, hence 01:02:03.5. For -1
// the day is rounded down to the one starting at -86400, which leaves 86399 seconds, or 23:59:59.
// Rounding towards zero would give 1 January 1970 and a negative time of day.
INSTANTIATE_TEST_SUITE_P(
    Values, CalendarTest,
    testing::Values(CalendarCase{0, 1970, 1, 1, 0, 0, 0}, CalendarCase{86399.9, 1970, 1, 1, 23, 59, 59.9},
                    CalendarCase{86400, 1970, 1, 2, 0, 0, 0},
                    CalendarCase{951782400 + 3723.5, 2000, 2, 29, 1, 2, 3.5},
                    CalendarCase{1216996205, 2008, 7, 25, 14, 30, 5},
                    // Past the range of 32-bit seconds: the day arithmetic does not wrap.
                    CalendarCase{4294944000.0 + 86400, 2106, 2, 8, 0, 0, 0},
                    CalendarCase{7263216000.0 + 45296, 2200, 3, 1, 12, 34, 56},
                    // Before 1970 the time of day counts forwards from the date's midnight as well.
                    CalendarCase{-86400, 1969, 12, 31, 0, 0, 0}, CalendarCase{-1, 1969, 12, 31, 23, 59, 59},
                    CalendarCase{-2208988800.0 + 3600.25, 1900, 1, 1, 1, 0, 0.25},
                    // A microsecond before midnight is still on the day the time of day says.
                    CalendarCase{1709251200 - 1e-6, 2024, 2, 29, 23, 59, 59.999999},
                    CalendarCase{-1e-6, 1969, 12, 31, 23, 59, 59.999999}));

TEST(Time, DatesBeforeTheEpochAndInvalidDatesDoNotWrap) {
    // The day number is one below that of 1970-01-01, so the difference has to be formed as a
    // signed value.
    EXPECT_EQ(Time::MidnightSeconds(1969, 12, 31), -86400.0);
    // That is -25567 days, already below the range of a signed 32-bit count of seconds.
    EXPECT_EQ(Time::MidnightSeconds(1900, 1, 1), -2208988800.0);
    // An invalid date and a year below 100 have day number 0.
    EXPECT_EQ(Time::FromLocalDateTime(2008, 2, 30, 0, 0, 0).LocalValue(), -2440588.0 * 86400);
    EXPECT_EQ(Time::MidnightSeconds(99, 1, 1), -2440588.0 * 86400);
}

TEST(Time, DefaultTimeIsZeroWithoutOffset) {
    const Time time;
    EXPECT_EQ(time.LocalValue(), 0);
    EXPECT_FALSE(time.HasOffset());
    // Without an offset the UTC value falls back to the local one.
    EXPECT_EQ(time.UtcValue(), 0);
}

TEST(Time, OffsetTurnsValueIntoUtc) {
    // The offset is what must be added to local time to get UTC: 10:00 minus 36000 seconds is
    // midnight, hence hour 0 below.
    const Time sydney = Time::FromLocalDateTime(2008, 7, 25, 10, 0, 0, -36000);
    EXPECT_TRUE(sydney.HasOffset());
    EXPECT_EQ(sydney.UtcValue(), sydney.LocalValue() - 36000);
    EXPECT_EQ(sydney.Seconds(true), sydney.UtcValue());
    EXPECT_EQ(sydney.Seconds(false), sydney.LocalValue());
    EXPECT_EQ(sydney.HourOfDay(true), 0);
    EXPECT_EQ(sydney.HourOfDay(false), 10);

    Time unset = sydney;
    unset.ClearOffset();
    EXPECT_EQ(unset.Seconds(true), unset.LocalValue());
    // Infinity and any NaN count as no offset.
    EXPECT_FALSE(Time(0, std::numeric_limits<double>::infinity()).HasOffset());
    // The negated NaN has a different bit pattern, so the test for "no offset" must not look for
    // one particular NaN.
    EXPECT_FALSE(Time(0, -NaN).HasOffset());
}

TEST(Time, ComparesUtcValuesOnlyWhenBothHaveAnOffset) {
    const Time tenAhead = Time::FromLocalDateTime(2008, 7, 25, 10, 0, 0, -36000);
    const Time utc = Time::FromLocalDateTime(2008, 7, 25, 0, 0, 0, 0);
    // 10:00 ten hours ahead of UTC is the same moment as 00:00 UTC, so the two are equal although
    // their local values differ.
    EXPECT_TRUE(tenAhead >= utc);
    EXPECT_TRUE(tenAhead <= utc);
    EXPECT_FALSE(tenAhead > utc);
    EXPECT_EQ(tenAhead - utc, 0);

    // Without an offset on one side the local values are compared: 10:00 is after 5:00, and 5:00
    // is after 0:00. So tenAhead > local > utc holds while tenAhead equals utc, and a mix of times
    // with and without offsets has no consistent sort order.
    const Time local = Time::FromLocalDateTime(2008, 7, 25, 5, 0, 0);
    EXPECT_TRUE(tenAhead > local);
    EXPECT_TRUE(local > utc);
    EXPECT_EQ(tenAhead - local, 5 * 3600);
    EXPECT_EQ(local - utc, 5 * 3600);

    // Each comparison with NaN is false, so >= cannot be written as the negation of <.
    const Time notANumber(NaN, 0);
    EXPECT_FALSE(notANumber < utc);
    EXPECT_FALSE(notANumber >= utc);
    EXPECT_FALSE(utc <= notANumber);
}

TEST(Time, ArithmeticWithDurationsLeavesTheOffset) {
    Time time(100, -3600);
    time += 50;
    EXPECT_EQ(time.LocalValue(), 150);
    time -= 25;
    EXPECT_EQ(time.LocalValue(), 125);
    EXPECT_EQ(time.UtcValue(), 125 - 3600);
    // The binary operators leave time at 125, which is why the next line gives 120 and not 125.
    EXPECT_EQ(time + 5, 130);
    EXPECT_EQ(time - 5, 120);
    // Only the value changes its sign; the offset stays at -3600.
    const Time negated = -time;
    EXPECT_EQ(negated.LocalValue(), -125);
    EXPECT_EQ(negated.UtcValue(), -125 - 3600);
    // Against a duration the value alone counts.
    EXPECT_TRUE(time < 126.0);
    EXPECT_TRUE(time > 124.0);
    EXPECT_TRUE(time <= 125.0);
    EXPECT_TRUE(time >= 125.0);
}

TEST(Time, ConvertsToAnotherZone) {
    Time time(36000, -36000); // 10:00 ten hours ahead of UTC
    // The moment stays the same: 36000 - 36000 is 0 in UTC, and taking off the new offset of 3600
    // gives a local value of -3600.
    time.ConvertToZoneOf(Time(0, 3600));
    EXPECT_EQ(time.LocalValue(), 36000 - 36000 - 3600);
    EXPECT_EQ(time.UtcValue(), 0);
}

TEST(Time, ConvertsFileTimesOleDatesAndSystemTimes) {
    Time time;
    // The large number is the distance from 1601 to 1970 in units of 100 nanoseconds, the unit of
    // FILETIME; the rest is 1.2345678 seconds.
    const unsigned long long ticks = 116444736000000000ULL + 12345678;
    time.FromFileTime(FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)});
    EXPECT_NEAR(time.LocalValue(), 1.2345678, 1e-9);
    EXPECT_FALSE(time.HasOffset());

    time.FromOleDate(25569.5); // 1970-01-01 12:00
    EXPECT_EQ(time.LocalValue(), 43200);
    EXPECT_EQ(time.ToOleDate(false), 25569.5);
    // The offset puts the UTC value one hour before 1970 began, which is a 24th of a day below
    // 25569.
    EXPECT_EQ(Time(0, -3600).ToOleDate(true), 25569 - 1.0 / 24);

    // The third field of SYSTEMTIME is the day of the week, so 5 is Friday and 25 is the day of
    // the month.
    SYSTEMTIME fields{2008, 7, 5, 25, 14, 30, 5, 250};
    Time fromFields(0, -7200);
    // Replaces the value but keeps the offset given before, so the UTC value still differs by
    // 7200.
    fromFields.FromSystemTime(fields);
    EXPECT_EQ(fromFields.LocalValue(), 1216996205.25);
    EXPECT_EQ(fromFields.UtcValue(), 1216996205.25 - 7200);
}

TEST(Time, SystemTimeIsRoundedToWholeSeconds) {
    SYSTEMTIME fields{};
    // This is 14:29:59.6. Rounding happens before the split, so the carry reaches the minute, and
    // a second of 60 cannot appear.
    Time(1216996199.6, NaN).ToSystemTime(fields);
    EXPECT_EQ(fields.wYear, 2008);
    EXPECT_EQ(fields.wMonth, 7);
    EXPECT_EQ(fields.wDay, 25);
    EXPECT_EQ(fields.wHour, 14);
    EXPECT_EQ(fields.wMinute, 30);
    EXPECT_EQ(fields.wSecond, 0);
    EXPECT_EQ(fields.wMilliseconds, 0);
    // 25 July 2008 was a Friday, so the weekday is not worked out here; callers must not rely on
    // it.
    EXPECT_EQ(fields.wDayOfWeek, 0);

    // The half second carries all the way into the next day.
    Time(86399.5, NaN).ToSystemTime(fields);
    EXPECT_EQ(fields.wDay, 2);
    EXPECT_EQ(fields.wHour, 0);
    EXPECT_EQ(fields.wSecond, 0);
}

TEST(Time, SameDateFollowsTheUtcFlag) {
    const Time lateLocal = Time::FromLocalDateTime(2008, 7, 25, 23, 0, 0, -36000);
    const Time earlyLocal = Time::FromLocalDateTime(2008, 7, 25, 1, 0, 0, 0);
    EXPECT_TRUE(Time::IsSameDate(lateLocal, earlyLocal, false));
    EXPECT_TRUE(Time::IsSameDate(lateLocal, earlyLocal, true));
    // 9:00 on the 26th, less ten hours, is 23:00 UTC on the 25th, so only the UTC dates agree.
    const Time nextDay = Time::FromLocalDateTime(2008, 7, 26, 9, 0, 0, -36000);
    EXPECT_FALSE(Time::IsSameDate(nextDay, earlyLocal, false));
    EXPECT_TRUE(Time::IsSameDate(nextDay, earlyLocal, true));
}

TEST(Time, RoundsHalvesUp) {
    EXPECT_EQ(Time::RoundToWhole(2.5), 3);
    EXPECT_EQ(Time::RoundToWhole(2.49), 2);
    // Halves go towards positive infinity, unlike std::round, which would give -3.
    EXPECT_EQ(Time::RoundToWhole(-2.5), -2);
}

// Converting NaN to an integer is undefined in C++, so it has to be caught before any field is
// computed. The fields need not mean anything, but they must lie in their ranges for code that
// uses them as they are.
TEST(Time, ValuesThatAreNotNumbersGiveCalendarFields) {
    const Time broken(NaN, NaN);
    EXPECT_EQ(broken.HourOfDay(false), 0);
    EXPECT_EQ(broken.MinuteOfHour(false), 0);
    unsigned year, month, day;
    broken.GetDate(true, year, month, day);
    EXPECT_TRUE(month >= 1 && month <= 12 && day >= 1 && day <= 31) << month << "/" << day;
    // Left uninitialized, so ToSystemTime has to write each field checked below.
    SYSTEMTIME fields;
    broken.ToSystemTime(fields);
    EXPECT_TRUE(fields.wMonth >= 1 && fields.wMonth <= 12 && fields.wDay >= 1 && fields.wDay <= 31 &&
                fields.wHour < 24 && fields.wMinute < 60 && fields.wSecond < 60)
        << fields.wYear << "-" << fields.wMonth << "-" << fields.wDay << " " << fields.wHour << ":"
        << fields.wMinute << ":" << fields.wSecond;
}

// Beyond the calendar's reach a date is held at its first or its last day: a huge time never wraps round
// to a date at the other end.
TEST(Time, HugeValuesAreHeldAtTheEndsOfTheCalendar) {
    struct Date {
        unsigned year = 0, month = 0, day = 0;
        bool operator==(const Date&) const = default;
    };
    // Asks for the UTC date so that the cases with a huge offset and a value of 0 count as well.
    const auto dateOf = [](const Time& time) {
        Date date;
        time.GetDate(true, date.year, date.month, date.day);
        return date;
    };
    const Date first{0, 3, 1};
    for (const Time& time :
         {Time(-1e300, 0), Time(-std::numeric_limits<double>::infinity(), 0), Time(0, -1e300)}) {
        const Date date = dateOf(time);
        EXPECT_TRUE(date == first) << date.year << "-" << date.month << "-" << date.day;
    }
    // The last day is not spelled out; it is taken from one huge value, and the others must land
    // on the same day.
    const Date last = dateOf(Time(1e300, 0));
    EXPECT_GT(last.year, 1000000000u) << "a thousand million years on, not back at the start";
    for (const Time& time : {Time(1e30, 0), Time(std::numeric_limits<double>::max(), 0),
                             Time(std::numeric_limits<double>::infinity(), 0), Time(0, 1e300)}) {
        const Date date = dateOf(time);
        EXPECT_TRUE(date == last) << date.year << "-" << date.month << "-" << date.day;
    }
}

// A clock under the test's control.
struct FakeClock {
    // The two readings are ten hours apart, which makes the offset -36000 seconds.
    static inline SYSTEMTIME local{2008, 7, 5, 25, 14, 30, 5, 0};
    static inline SYSTEMTIME utc{2008, 7, 5, 25, 4, 30, 5, 0};
    // Read is a static function, so its state is static too and outlives each test; SetUp has to
    // reset it.
    static inline int localReads = 0;
    static inline int utcReads = 0;
    static inline int zoneShiftEvery = 0; // minutes added to UTC per read, 0: steady
    static inline bool counter = true;

    static bool Read(ZEL::ClockReading reading, ZEL::ClockValue& value) {
        switch (reading) {
        case ZEL::ClockReading::LocalTime:
            ++localReads;
            value.time = local;
            return true;
        case ZEL::ClockReading::UtcTime:
            ++utcReads;
            value.time = utc;
            // The remainder keeps the shift below 30, so starting from minute 30 the result stays
            // at 59 or less.
            value.time.wMinute = static_cast<WORD>(value.time.wMinute + zoneShiftEvery * utcReads % 30);
            return true;
        case ZEL::ClockReading::TickCount:
            value.count = 123456;
            return true;
        case ZEL::ClockReading::CounterFrequency:
            value.count = 10000000;
            // Frequency and value fail together, like a machine without a performance counter.
            return counter;
        case ZEL::ClockReading::CounterValue:
            value.count = 987654321;
            return counter;
        }
        return false;
    }
};

class ClockTest : public testing::Test {
protected:
    void SetUp() override {
        FakeClock::localReads = FakeClock::utcReads = 0;
        FakeClock::zoneShiftEvery = 0;
        FakeClock::counter = true;
        // Installing a function returns the one in use before. TearDown puts it back, or later
        // tests such as SystemClock would read the fake.
        previous_ = ZEL::SetClockFunction(FakeClock::Read);
    }
    void TearDown() override { ZEL::SetClockFunction(previous_); }

private:
    ZEL::ClockFunction previous_ = nullptr;
};

// A single pair could straddle a change of the clock, so an offset counts only once a second pair
// confirms it; two pairs are therefore the minimum.
TEST_F(ClockTest, NowStopsAfterTwoPairsWhenTheOffsetIsSteady) {
    const Time now = Time::Now();
    EXPECT_EQ(FakeClock::localReads, 2);
    EXPECT_EQ(FakeClock::utcReads, 2);
    EXPECT_EQ(now.LocalValue(), 1216996205);
    EXPECT_EQ(std::fmod(now.UtcValue(), 60), 5);
    EXPECT_EQ(now.UtcValue(), 1216996205 - 36000);
}

TEST_F(ClockTest, NowReadsAtMostFourPairsWhileTheOffsetMoves) {
    // UTC moves on by a minute with each read while local time stands still, so no two successive
    // offsets agree and only the limit of four ends the loop. The fourth UTC reading is 4:34,
    // which gives the 4 * 60 below.
    FakeClock::zoneShiftEvery = 1;
    const Time now = Time::Now();
    EXPECT_EQ(FakeClock::localReads, 4);
    // The offset of the last pass, in whole minutes.
    EXPECT_EQ(now.UtcValue() - now.LocalValue(), -36000 + 4 * 60);
}

TEST_F(ClockTest, UtcNowAndTheCurrentZoneOffset) {
    const Time utc = Time::UtcNow();
    EXPECT_EQ(utc.LocalValue(), 1216996205 - 36000);
    EXPECT_EQ(utc.UtcValue(), utc.LocalValue());

    Time time(5, NaN);
    // Sets the offset alone; the value is not converted.
    time.SetCurrentZoneOffset();
    EXPECT_EQ(time.LocalValue(), 5);
    EXPECT_EQ(time.UtcValue(), 5 - 36000);
}

TEST_F(ClockTest, TickCounterUsesThePerformanceCounterWhenThereIsOne) {
    const ZEL::TickCounter counter;
    EXPECT_TRUE(counter.highResolution);
    EXPECT_EQ(counter.countsPerSecond, 10000000u);
    EXPECT_EQ(counter.Read(), 987654321u);

    // The second object is built while the frequency reading fails, so it falls back to the tick
    // count at 1000 per second.
    FakeClock::counter = false;
    const ZEL::TickCounter milliseconds;
    EXPECT_FALSE(milliseconds.highResolution);
    EXPECT_EQ(milliseconds.countsPerSecond, 1000u);
    EXPECT_EQ(milliseconds.Read(), 123456u);
}

TEST(SystemClock, NowHasAWholeMinuteOffsetMatchingTheZone) {
    const Time now = Time::Now();
    ASSERT_TRUE(now.HasOffset());
    const double offset = now.UtcValue() - now.LocalValue();
    EXPECT_EQ(std::fmod(offset, 60), 0);
    // The zone of this test (TZ) is ten hours ahead of UTC, without daylight saving.
    EXPECT_EQ(offset, -36000);
    // The bias is in minutes and has the same sign as the offset: -600 * 60 is -36000.
    EXPECT_EQ(Time::CurrentZoneBias(), -600);
    // The two times come from separate readings, so a few seconds may pass between them.
    EXPECT_NEAR(Time::UtcNow().LocalValue(), now.UtcValue(), 5);
}

} // namespace
