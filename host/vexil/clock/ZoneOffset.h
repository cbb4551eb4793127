// The local time zone's offset from UTC, as the host clock's local readings use it. Working it out costs
// microseconds under Wine, many times a clock reading, so it is worked out once for an hour of UTC and
// kept; in an hour in which the offset changes (a daylight-saving change) each reading is worked out
// exactly. Safe to read from several threads.
#pragma once

#include "host/vexil/clock/CalendarFields.h"

#include <windows.h>

#include <atomic>

class ZoneOffset {
public:
    // Converts as SystemTimeToTzSpecificLocalTime does for the current zone.
    using Converter = bool (*)(const SYSTEMTIME& utc, SYSTEMTIME& local);
    static bool CurrentZone(const SYSTEMTIME& utc, SYSTEMTIME& local);

    constexpr explicit ZoneOffset(Converter toLocal = CurrentZone) : toLocal_(toLocal) {}
    ZoneOffset(const ZoneOffset&) = delete;
    ZoneOffset& operator=(const ZoneOffset&) = delete;

    // The local time of utc (FILETIME units); false when there is none.
    bool ToLocal(ULONGLONG utc, SYSTEMTIME& local);

private:
    // The offset at utc, in FILETIME units; false when there is none.
    bool OffsetAt(ULONGLONG utc, LONGLONG& offset) const;
    // Works out the hour (counted from 1601) and keeps it.
    ULONGLONG Keep(ULONGLONG hour);

    Converter toLocal_;
    // The hour kept, in one word so that threads read it whole: (hour + 1) << 36 | steady << 35 |
    // (offset in milliseconds + 2^34), steady when the offset does not change within the hour; 0 for none.
    std::atomic<ULONGLONG> kept_{0};
    CalendarFields calendar_;
};
