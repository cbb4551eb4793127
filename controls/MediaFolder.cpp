/*
 * Reads the media folder from the registry, falling back to a fixed path.
 */
#include "controls/MediaFolder.h"

#include <windows.h>

std::wstring GetMediaFolder() {
    wchar_t path[1024] = {};
    // The registry counts bytes, not characters: 2048 here. A longer value makes the query fail,
    // which leads to the fallback.
    DWORD size = sizeof path;
    DWORD type = 0;
    HKEY key = nullptr;
    bool read = false;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion", 0, KEY_READ,
                      &key) == ERROR_SUCCESS) {
        read = RegQueryValueExW(key, L"MediaPath", nullptr, &type, reinterpret_cast<BYTE*>(path), &size) ==
                   ERROR_SUCCESS &&
               (type == REG_SZ || type == REG_EXPAND_SZ);
        RegCloseKey(key);
    }
    if (!read)
        return L"C:\\Windows\\Media\\";
    // Registry strings may lack a terminator; the zeroed array ends shorter ones, this line a full
    // one.
    path[sizeof path / sizeof path[0] - 1] = L'\0';
    return std::wstring(path) + L"\\";
}
