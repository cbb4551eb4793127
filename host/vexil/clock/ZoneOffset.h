// The local time zone's offset from UTC, as the host clock's local readings use it. Working it out costs
// microseconds under Wine, many times a clock reading, so it is worked out once for an hour of UTC and
// kept; in an hour in which the offset changes (a daylight-saving change) each reading is worked out
// exactly.
#pragma once

#include <windows.h>

class ZoneOffset {
public:
    // Converts as SystemTimeToTzSpecificLocalTime does for the current zone.
    using Converter = bool (*)(const SYSTEMTIME& utc, SYSTEMTIME& local);
    static bool CurrentZone(const SYSTEMTIME& utc, SYSTEMTIME& local);

    explicit ZoneOffset(Converter toLocal = CurrentZone) : toLocal_(toLocal) {}

    // The local time of utc (FILETIME units); false when there is none.
    bool ToLocal(ULONGLONG utc, SYSTEMTIME& local);

private:
    // The offset at utc, in FILETIME units; false when there is none.
    bool OffsetAt(ULONGLONG utc, LONGLONG& offset) const;

    Converter toLocal_;
    ULONGLONG hour_ = ~0ULL; // the hour kept, as its first FILETIME unit
    bool steady_ = false;    // the offset does not change within it
    LONGLONG offset_ = 0;
};
