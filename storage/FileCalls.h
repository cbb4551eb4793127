// The Windows file calls through which the plain lock bytes moves its data. They are the system's own;
// tests put others in their place to see seeks or to make a call fail as a full disk does.
#pragma once

#include <windows.h>

namespace ZEL {

struct FileCalls {
    BOOL(WINAPI* setFilePointerEx)(HANDLE, LARGE_INTEGER, PLARGE_INTEGER, DWORD) = ::SetFilePointerEx;
    BOOL(WINAPI* readFile)(HANDLE, LPVOID, DWORD, LPDWORD, LPOVERLAPPED) = ::ReadFile;
    BOOL(WINAPI* writeFile)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED) = ::WriteFile;
};

// The process-wide set of calls.
FileCalls& StorageFileCalls();

} // namespace ZEL
