// Texts of the test program's own string table, which stands in for the host's.
#pragma once

#include <windows.h>

#include <string>

inline std::wstring HostText(UINT id) {
    const wchar_t* text = nullptr;
    const int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<wchar_t*>(&text), 0);
    return length > 0 ? std::wstring(text, length) : std::wstring();
}

// The text with its first %1 replaced by value.
inline std::wstring HostText(UINT id, const std::wstring& value) {
    std::wstring text = HostText(id);
    const std::size_t at = text.find(L"%1");
    return at == std::wstring::npos ? text : text.replace(at, 2, value);
}
