#include "host/vexil/clock/ZoneOffset.h"

namespace {

constexpr ULONGLONG UnitsPerMillisecond = 10000;
constexpr ULONGLONG UnitsPerHour = 3600ULL * 1000 * UnitsPerMillisecond;

FILETIME AsFileTime(ULONGLONG units) {
    return FILETIME{DWORD(units), DWORD(units >> 32)};
}

bool Convert(ZoneOffset::Converter toLocal, ULONGLONG utc, SYSTEMTIME& local) {
    FILETIME time = AsFileTime(utc);
    SYSTEMTIME universal{};
    return FileTimeToSystemTime(&time, &universal) && toLocal(universal, local);
}

} // namespace

bool ZoneOffset::CurrentZone(const SYSTEMTIME& utc, SYSTEMTIME& local) {
    return SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local) != 0;
}

bool ZoneOffset::OffsetAt(ULONGLONG utc, LONGLONG& offset) const {
    SYSTEMTIME local{};
    FILETIME time{};
    if (!Convert(toLocal_, utc, local) || !SystemTimeToFileTime(&local, &time))
        return false;
    offset = LONGLONG((ULONGLONG(time.dwHighDateTime) << 32 | time.dwLowDateTime) - utc);
    return true;
}

bool ZoneOffset::ToLocal(ULONGLONG utc, SYSTEMTIME& local) {
    const ULONGLONG hour = utc - utc % UnitsPerHour;
    if (hour != hour_) {
        // Offsets change at most once within an hour: the same offset at its first and last millisecond
        // holds for all of it.
        LONGLONG last = 0;
        steady_ = OffsetAt(hour, offset_) && OffsetAt(hour + UnitsPerHour - UnitsPerMillisecond, last) &&
                  last == offset_;
        hour_ = hour;
    }
    if (!steady_)
        return Convert(toLocal_, utc, local);
    FILETIME time = AsFileTime(utc + ULONGLONG(offset_));
    return FileTimeToSystemTime(&time, &local) != 0;
}
