#include "host/vexil/clock/CalendarFields.h"

namespace {

constexpr ULONGLONG UnitsPerSecond = 10000000;
constexpr ULONGLONG UnitsPerDay = 86400 * UnitsPerSecond;
constexpr ULONGLONG LastUnit = 0x7FFFFFFFFFFFFFFFULL;

// The date of a day counted from 1601-01-01, packed as CalendarFields keeps it.
ULONGLONG DateOf(ULONGLONG days) {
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
    return (days + 1) << 40 | year << 24 | month << 16 | day << 8 | (days + 1) % 7;
}

} // namespace

bool CalendarFields::Of(ULONGLONG units, SYSTEMTIME& fields) {
    if (units > LastUnit)
        return false;
    const ULONGLONG days = units / UnitsPerDay;
    ULONGLONG date = date_.load(std::memory_order_relaxed);
    if (date >> 40 != days + 1) {
        date = DateOf(days);
        date_.store(date, std::memory_order_relaxed);
    }
    // The time of day in milliseconds fits 32 bits, whose divisions cost less.
    const unsigned milliseconds = static_cast<unsigned>((units - days * UnitsPerDay) / 10000);
    const unsigned seconds = milliseconds / 1000;
    fields.wYear = static_cast<WORD>(date >> 24);
    fields.wMonth = static_cast<WORD>(date >> 16 & 0xFF);
    fields.wDay = static_cast<WORD>(date >> 8 & 0xFF);
    fields.wDayOfWeek = static_cast<WORD>(date & 0xFF);
    fields.wHour = static_cast<WORD>(seconds / 3600);
    fields.wMinute = static_cast<WORD>(seconds / 60 % 60);
    fields.wSecond = static_cast<WORD>(seconds % 60);
    fields.wMilliseconds = static_cast<WORD>(milliseconds % 1000);
    return true;
}
