// Explicit interface and class ids shared by the module and the host.
//
// Interfaces are declared once, here, and both sides take their ids from InterfaceId<I> instead of
// __uuidof, so that an id is a plain constant that the two modules agree on by construction.
#pragma once

#include <windows.h>

namespace KYR {

namespace detail {
constexpr unsigned HexDigit(char c) {
    return c >= '0' && c <= '9'   ? unsigned(c - '0')
           : c >= 'a' && c <= 'f' ? unsigned(c - 'a' + 10)
           : c >= 'A' && c <= 'F' ? unsigned(c - 'A' + 10)
                                  : throw "invalid hex digit in GUID text";
}
constexpr unsigned long long Hex(const char* text, int first, int count) {
    unsigned long long value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 4 | HexDigit(text[first + i]);
    return value;
}
} // namespace detail

// Parses "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" at compile time.
constexpr GUID MakeGuid(const char (&text)[37]) {
    if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        throw "invalid GUID text";
    return GUID{static_cast<unsigned long>(detail::Hex(text, 0, 8)),
                static_cast<unsigned short>(detail::Hex(text, 9, 4)),
                static_cast<unsigned short>(detail::Hex(text, 14, 4)),
                {static_cast<unsigned char>(detail::Hex(text, 19, 2)),
                 static_cast<unsigned char>(detail::Hex(text, 21, 2)),
                 static_cast<unsigned char>(detail::Hex(text, 24, 2)),
                 static_cast<unsigned char>(detail::Hex(text, 26, 2)),
                 static_cast<unsigned char>(detail::Hex(text, 28, 2)),
                 static_cast<unsigned char>(detail::Hex(text, 30, 2)),
                 static_cast<unsigned char>(detail::Hex(text, 32, 2)),
                 static_cast<unsigned char>(detail::Hex(text, 34, 2))}};
}

template <class I> struct InterfaceId;

template <class I> constexpr const GUID& IidOf() {
    return InterfaceId<I>::value;
}

} // namespace KYR

// Gives interface I its id; use at global scope after the interface's declaration.
#define KYR_DECLARE_IID(I, text)                                                                             \
    template <> struct KYR::InterfaceId<I> { static constexpr GUID value = KYR::MakeGuid(text); }

// So that an object may answer IUnknown by the same means as its own interfaces.
KYR_DECLARE_IID(IUnknown, "00000000-0000-0000-C000-000000000046");
