// A library that reads the clock and uses timers as an extension does, through its own imports.
#include <windows.h>

extern "C" {

__declspec(dllexport) void ProbeLocalTime(SYSTEMTIME* time) {
    GetLocalTime(time);
}
__declspec(dllexport) void ProbeSystemTime(SYSTEMTIME* time) {
    GetSystemTime(time);
}
__declspec(dllexport) void ProbeFileTime(FILETIME* time) {
    GetSystemTimeAsFileTime(time);
}
__declspec(dllexport) DWORD ProbeTickCount() {
    return GetTickCount();
}
__declspec(dllexport) ULONGLONG ProbeTickCount64() {
    return GetTickCount64();
}
__declspec(dllexport) LONGLONG ProbeCounter() {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}
__declspec(dllexport) void ProbeSleep(DWORD milliseconds) {
    Sleep(milliseconds);
}
__declspec(dllexport) UINT_PTR
    ProbeSetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure) {
    return SetTimer(window, id, milliseconds, procedure);
}
__declspec(dllexport) BOOL ProbeKillTimer(HWND window, UINT_PTR id) {
    return KillTimer(window, id);
}
__declspec(dllexport) BOOL ProbePostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return PostMessageW(window, message, wParam, lParam);
}
// Waits as the schedule's transmitter switch-off does: reads the tick count until a second has passed.
__declspec(dllexport) int ProbeBusyWait() {
    DWORD start = GetTickCount();
    int readings = 0;
    while (GetTickCount() - start < 1000)
        ++readings;
    return readings;
}
}
