#include "host/vexil/clock/CalendarFields.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string Fields(const SYSTEMTIME& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u (%u) %02u:%02u:%02u.%03u", t.wYear, t.wMonth, t.wDay,
                  t.wDayOfWeek, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
    return text;
}

std::string Windows(ULONGLONG units) {
    const FILETIME time{static_cast<DWORD>(units), static_cast<DWORD>(units >> 32)};
    SYSTEMTIME fields{};
    return FileTimeToSystemTime(&time, &fields) ? Fields(fields) : "out of range";
}

std::string Ours(CalendarFields& calendar, ULONGLONG units) {
    SYSTEMTIME fields{};
    return calendar.Of(units, fields) ? Fields(fields) : "out of range";
}

// The calendar as Windows reads it: every day of four centuries around now (leap days, century years,
// 2000), at times across the day, and the ends of the range.
TEST(CalendarFields, TheFieldsAreThoseOfWindows) {
    CalendarFields calendar;
    constexpr ULONGLONG Day = 864000000000ULL;
    const ULONGLONG offsets[] = {0, 1, 9999, 10000, 10000000 * 59ULL + 9990000, Day / 2, Day - 1};
    const ULONGLONG year1800 = 72686 * Day;
    for (ULONGLONG day = 0; day < 146097; ++day) {
        for (ULONGLONG offset : offsets) {
            const ULONGLONG units = year1800 + day * Day + offset;
            ASSERT_EQ(Ours(calendar, units), Windows(units)) << units;
        }
    }
    for (ULONGLONG units : {0ULL, 1ULL, 0x7FFFFFFFFFFFFFFFULL, 0x8000000000000000ULL, ~0ULL})
        EXPECT_EQ(Ours(calendar, units), Windows(units)) << units;
}

} // namespace
