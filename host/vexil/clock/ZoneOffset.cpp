/*
 * Turns UTC into local time by adding a kept offset, and asks the converter only for a new hour or
 * for one whose offset is not steady. ToLocal loads the kept word, lets Keep replace it when it
 * belongs to another hour, then adds the offset or converts exactly. Threads that race in Keep
 * each go on with the word they worked out themselves.
 */
#include "host/vexil/clock/ZoneOffset.h"

namespace {

constexpr ULONGLONG UnitsPerMillisecond = 10000;
constexpr ULONGLONG UnitsPerHour = 3600ULL * 1000 * UnitsPerMillisecond;
// The largest time FileTimeToSystemTime accepts.
constexpr ULONGLONG LastUnit = 0x7FFFFFFFFFFFFFFFULL;
constexpr int HourShift = 36;
constexpr ULONGLONG Steady = 1ULL << 35;
// Makes negative offsets storable: one hour behind UTC is kept as 2^34 - 3,600,000.
constexpr LONGLONG OffsetBias = 1LL << 34; // milliseconds
constexpr ULONGLONG OffsetMask = Steady - 1;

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
    // West of Greenwich the unsigned difference wraps, and the cast makes it negative.
    offset = LONGLONG((ULONGLONG(time.dwHighDateTime) << 32 | time.dwLowDateTime) - utc);
    return true;
}

ULONGLONG ZoneOffset::Keep(ULONGLONG hour) {
    // Offsets change at most once within an hour: the same offset at its first and last millisecond
    // holds for all of it. Offsets are whole milliseconds, as the local times they come from are.
    const ULONGLONG first = hour * UnitsPerHour;
    LONGLONG offset = 0, last = 0;
    // A failed conversion at either end also counts as not steady, so ToLocal then converts each
    // reading.
    const bool steady = OffsetAt(first, offset) && OffsetAt(first + UnitsPerHour - UnitsPerMillisecond, last) &&
                        last == offset && offset / LONGLONG(UnitsPerMillisecond) > -OffsetBias &&
                        offset / LONGLONG(UnitsPerMillisecond) < OffsetBias;
    // With hour + 1 the initial 0 matches no hour. Hour 5 at one hour ahead gives 6 << 36 | Steady
    // | (3,600,000 + 2^34).
    const ULONGLONG kept = (hour + 1) << HourShift |
                           (steady ? Steady | ULONGLONG(offset / LONGLONG(UnitsPerMillisecond) + OffsetBias) : 0);
    kept_.store(kept, std::memory_order_relaxed);
    return kept;
}

bool ZoneOffset::ToLocal(ULONGLONG utc, SYSTEMTIME& local) {
    if (utc > LastUnit)
        return false;
    const ULONGLONG hour = utc / UnitsPerHour;
    ULONGLONG kept = kept_.load(std::memory_order_relaxed);
    if (kept >> HourShift != hour + 1)
        kept = Keep(hour);
    if (!(kept & Steady))
        return Convert(toLocal_, utc, local);
    const LONGLONG offset = (LONGLONG(kept & OffsetMask) - OffsetBias) * LONGLONG(UnitsPerMillisecond);
    // A negative offset wraps when cast, and the sum wraps back to the earlier time.
    return calendar_.Of(utc + ULONGLONG(offset), local);
}
