/*
 * Converts between UTC in 100 ns units and local clock text, using the time zone currently set in
 * Windows. Fractions of a second are dropped when writing, so a round trip keeps whole seconds
 * only.
 */
#include "host/vexil/clock/ClockText.h"

#include <cstdio>

std::string ClockText(ULONGLONG utc) {
    FILETIME time{DWORD(utc), DWORD(utc >> 32)};
    SYSTEMTIME universal{}, local{};
    if (!FileTimeToSystemTime(&time, &universal) ||
        !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local))
        return "?";
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", local.wYear, local.wMonth, local.wDay,
                  local.wHour, local.wMinute, local.wSecond);
    return text;
}

bool ParseClockText(const std::wstring& text, ULONGLONG& utc) {
    SYSTEMTIME local{}, universal{};
    wchar_t end = 0;
    // The final %lc catches trailing text: "2024-03-05 10:00:00x" yields seven fields and is
    // rejected.
    int fields = swscanf(text.c_str(), L"%hu-%hu-%hu %hu:%hu:%hu%lc", &local.wYear, &local.wMonth,
                         &local.wDay, &local.wHour, &local.wMinute, &local.wSecond, &end);
    FILETIME time;
    // A month or day that does not exist is left to the conversions to refuse; utc is written only
    // after they succeed.
    if (fields != 6 || local.wHour > 23 || local.wMinute > 59 || local.wSecond > 59 ||
        !TzSpecificLocalTimeToSystemTime(nullptr, &local, &universal) ||
        !SystemTimeToFileTime(&universal, &time))
        return false;
    utc = (ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return true;
}
