// The library's clock read from the stand-in host's clock, for tests that run the module's code in the
// host's process: local time is UTC (such tests run in UTC), ticks are the host's.
#pragma once

#include "host/vexil/clock/HostClock.h"
#include "utility/Clock.h"

#include <atomic>

// The calendar fields of a time in 100 ns units since 1601-01-01, as FileTimeToSystemTime gives them; false
// beyond its range. Worked out here rather than by Windows, since the module reads the clock four times or
// more a second and each such call under Wine goes through three libraries; the date of the last day worked
// out is kept, since the clock reads the same day for many seconds.
inline bool HostClockFields(ULONGLONG units, SYSTEMTIME& fields) {
    constexpr ULONGLONG UnitsPerSecond = 10000000;
    constexpr ULONGLONG UnitsPerDay = 86400 * UnitsPerSecond;
    // (day + 1) << 40 | year << 24 | month << 16 | day of the month << 8 | day of the week; 0 for none.
    static std::atomic<ULONGLONG> lastDate{0};
    if (units > 0x7FFFFFFFFFFFFFFFULL)
        return false;
    const ULONGLONG days = units / UnitsPerDay;
    ULONGLONG date = lastDate.load(std::memory_order_relaxed);
    if (date >> 40 != days + 1) {
        // Days counted from 0000-03-01 in eras of 400 years, so that a leap day ends each year.
        const ULONGLONG fromMarch = days + 584694;
        const ULONGLONG era = fromMarch / 146097;
        const ULONGLONG dayOfEra = fromMarch % 146097;
        const ULONGLONG yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
        const ULONGLONG dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
        const ULONGLONG monthFromMarch = (5 * dayOfYear + 2) / 153;
        const ULONGLONG month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
        const ULONGLONG year = era * 400 + yearOfEra + (month <= 2 ? 1 : 0);
        const ULONGLONG day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
        // 1601-01-01 was a Monday.
        date = (days + 1) << 40 | year << 24 | month << 16 | day << 8 | (days + 1) % 7;
        lastDate.store(date, std::memory_order_relaxed);
    }
    const ULONGLONG seconds = units % UnitsPerDay / UnitsPerSecond;
    fields.wYear = static_cast<WORD>(date >> 24);
    fields.wMonth = static_cast<WORD>(date >> 16 & 0xFF);
    fields.wDay = static_cast<WORD>(date >> 8 & 0xFF);
    fields.wDayOfWeek = static_cast<WORD>(date & 0xFF);
    fields.wHour = static_cast<WORD>(seconds / 3600);
    fields.wMinute = static_cast<WORD>(seconds / 60 % 60);
    fields.wSecond = static_cast<WORD>(seconds % 60);
    fields.wMilliseconds = static_cast<WORD>(units % UnitsPerSecond / 10000);
    return true;
}

inline bool HostClockReading(ZEL::ClockReading reading, ZEL::ClockValue& value) {
    HostClock& clock = HostClock::Instance();
    switch (reading) {
    case ZEL::ClockReading::LocalTime:
    case ZEL::ClockReading::UtcTime:
        return HostClockFields(clock.Now(), value.time);
    case ZEL::ClockReading::TickCount:
        value.count = clock.Ticks();
        return true;
    default:
        return false;
    }
}
