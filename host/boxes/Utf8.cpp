/*
 * Turns wide strings into UTF-8 in two passes, and folds line breaks so that one text stays on one
 * printed line.
 */
#include "host/boxes/Utf8.h"

#include <windows.h>

std::string Utf8(const std::wstring& text) {
    if (text.empty())
        return {};
    // This call only measures. The explicit length leaves out the terminator, so size counts the
    // text alone.
    int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                   nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr,
                        nullptr);
    return out;
}

std::string OneLine(const std::wstring& text) {
    std::string out;
    for (char c : Utf8(text)) {
        // Dropping the carriage return makes "\r\n" a single "\n" mark.
        if (c == '\r')
            continue;
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}
