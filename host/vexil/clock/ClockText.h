// Clock times as the transcript and the scripts write them: local time, "YYYY-MM-DD HH:MM:SS".
#pragma once

#include <windows.h>

#include <string>

std::string ClockText(ULONGLONG utc);
// False when the text is no such time.
bool ParseClockText(const std::wstring& text, ULONGLONG& utc);
