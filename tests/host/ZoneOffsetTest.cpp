// Local time from the zone offset kept for an hour: the same as working each reading out, in the hours of
// a daylight-saving change too, wherever in the hour the change falls.
#include "host/vexil/clock/ClockText.h"
#include "host/vexil/clock/ZoneOffset.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr ULONGLONG Minute = 60ULL * 10000000;

ULONGLONG Utc(const wchar_t* text) {
    SYSTEMTIME time{};
    swscanf(text, L"%hu-%hu-%hu %hu:%hu:%hu", &time.wYear, &time.wMonth, &time.wDay, &time.wHour,
            &time.wMinute, &time.wSecond);
    FILETIME file{};
    SystemTimeToFileTime(&time, &file);
    return ULONGLONG(file.dwHighDateTime) << 32 | file.dwLowDateTime;
}

std::string Text(const SYSTEMTIME& t) {
    char text[48];
    snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u.%03u", t.wYear, t.wMonth, t.wDay, t.wHour,
             t.wMinute, t.wSecond, t.wMilliseconds);
    return text;
}

// A zone one hour ahead of UTC that goes to two hours at 2025-03-30 01:17:30 UTC, in the middle of an hour.
ULONGLONG changeAt = 0;
bool ShiftingZone(const SYSTEMTIME& utc, SYSTEMTIME& local) {
    FILETIME file{};
    SystemTimeToFileTime(&utc, &file);
    ULONGLONG units = ULONGLONG(file.dwHighDateTime) << 32 | file.dwLowDateTime;
    units += (units < changeAt ? 60 : 120) * Minute;
    file = FILETIME{DWORD(units), DWORD(units >> 32)};
    return FileTimeToSystemTime(&file, &local) != 0;
}

std::string Exactly(ZoneOffset::Converter toLocal, ULONGLONG utc) {
    FILETIME file{DWORD(utc), DWORD(utc >> 32)};
    SYSTEMTIME universal{}, local{};
    FileTimeToSystemTime(&file, &universal);
    toLocal(universal, local);
    return Text(local);
}

std::string Kept(ZoneOffset& zone, ULONGLONG utc) {
    SYSTEMTIME local{};
    EXPECT_TRUE(zone.ToLocal(utc, local));
    return Text(local);
}

TEST(ZoneOffset, ReadingsAroundAChangeInTheMiddleOfAnHourAreTheExactOnes) {
    changeAt = Utc(L"2025-03-30 01:17:30");
    ZoneOffset zone(ShiftingZone);
    // Forwards through the hours before, of and after the change, then back into them.
    for (const wchar_t* time : {L"2025-03-30 00:00:00", L"2025-03-30 00:59:59", L"2025-03-30 01:00:00",
                                L"2025-03-30 01:17:29", L"2025-03-30 01:17:30", L"2025-03-30 01:59:59",
                                L"2025-03-30 02:00:00", L"2025-03-30 00:30:00", L"2025-03-30 01:17:29"}) {
        const ULONGLONG utc = Utc(time);
        EXPECT_EQ(Kept(zone, utc), Exactly(ShiftingZone, utc)) << ClockText(utc);
        EXPECT_EQ(Kept(zone, utc + 4567), Exactly(ShiftingZone, utc + 4567)) << ClockText(utc);
    }
}

// A zone nine and a half hours behind UTC.
bool BehindZone(const SYSTEMTIME& utc, SYSTEMTIME& local) {
    FILETIME file{};
    if (!SystemTimeToFileTime(&utc, &file))
        return false;
    ULONGLONG units = ULONGLONG(file.dwHighDateTime) << 32 | file.dwLowDateTime;
    if (units < 570 * Minute)
        return false;
    units -= 570 * Minute;
    file = FILETIME{DWORD(units), DWORD(units >> 32)};
    return FileTimeToSystemTime(&file, &local) != 0;
}

std::string Reading(ZoneOffset& zone, ULONGLONG utc) {
    SYSTEMTIME local{};
    return zone.ToLocal(utc, local) ? Text(local) : "none";
}

std::string ExactReading(ZoneOffset::Converter toLocal, ULONGLONG utc) {
    FILETIME file{DWORD(utc), DWORD(utc >> 32)};
    SYSTEMTIME universal{}, local{};
    return FileTimeToSystemTime(&file, &universal) && toLocal(universal, local) ? Text(local) : "none";
}

// Behind UTC the local day changes in the middle of a UTC hour, and the first hours of the range have no
// local time; past the range there is none either.
TEST(ZoneOffset, AZoneBehindUtcReadsItsOwnDayAndNothingOutsideTheRange) {
    ZoneOffset zone(BehindZone);
    const ULONGLONG midnight = Utc(L"2024-03-01 09:30:00");
    for (ULONGLONG utc : {midnight - 1, midnight, midnight + 10000, midnight - 30 * Minute, midnight + 29 * Minute,
                          0ULL, 569 * Minute, 570 * Minute, 571 * Minute, midnight - 1, 0x7FFFFFFFFFFFFFFFULL,
                          0x8000000000000000ULL, ~0ULL, midnight})
        EXPECT_EQ(Reading(zone, utc), ExactReading(BehindZone, utc)) << ClockText(utc);
}

TEST(ZoneOffset, TheMachinesZoneGivesWhatWindowsGivesThroughAYear) {
    ZoneOffset zone;
    for (ULONGLONG utc = Utc(L"2025-01-01 00:00:00"); utc < Utc(L"2026-01-01 00:00:00"); utc += 997 * Minute)
        ASSERT_EQ(Kept(zone, utc), Exactly(ZoneOffset::CurrentZone, utc)) << ClockText(utc);
}

} // namespace
