// Serving the host's virtual clock to an extension that is not changed for it: its imports of the Win32
// clock and timer functions are redirected to the host's.
#pragma once

#include <windows.h>

// Redirects module's imports of GetLocalTime, GetSystemTime, GetSystemTimeAsFileTime (and its precise
// form), GetTickCount, GetTickCount64, QueryPerformanceCounter (and its frequency), SetTimer, KillTimer and
// Sleep to the host's clock; its posting functions (PostMessage, PostThreadMessage, SendNotifyMessage,
// PostQuitMessage) post and then tell the clock that messages wait. Returns the number of import slots
// redirected.
int ServeHostClockTo(HMODULE module);
