// The calendar fields of a time, as FileTimeToSystemTime gives them, worked out here: under Wine each such
// call goes through three libraries, and a clock that is read many times a second reads the same day for
// many seconds. The date of the last day worked out is kept, so that a reading within that day works out
// only its time of day. Safe to read from several threads.
#pragma once

#include <windows.h>

#include <atomic>

class CalendarFields {
public:
    constexpr CalendarFields() = default;
    CalendarFields(const CalendarFields&) = delete;
    CalendarFields& operator=(const CalendarFields&) = delete;

    // The fields of units (100 ns since 1601-01-01); false, with fields untouched, beyond the range of
    // FileTimeToSystemTime.
    bool Of(ULONGLONG units, SYSTEMTIME& fields);

private:
    // (day + 1) << 40 | year << 24 | month << 16 | day of the month << 8 | day of the week; 0 for none.
    std::atomic<ULONGLONG> date_{0};
};
