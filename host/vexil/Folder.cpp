/*
 * Builds absolute paths with the Win32 file name functions, growing or measuring the buffer first.
 */
#include "host/vexil/Folder.h"

#include <windows.h>

std::wstring BesideExecutable(const wchar_t* name) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A truncated name returns the full buffer size, so only a smaller length is complete;
        // otherwise the buffer doubles.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    path.erase(path.find_last_of(L"\\/") + 1);
    return path + name;
}

std::wstring FullPath(const std::wstring& path) {
    DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (!needed)
        return path;
    std::wstring full(needed, L'\0');
    DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    // needed counts the terminating null, length does not: "C:\a" gives 5, then 4.
    if (!length || length >= needed)
        return path;
    full.resize(length);
    return full;
}
