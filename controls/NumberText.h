// Numbers read from the start of a text, and written, with the decimal separator given.
//
// A number is optional white space, an optional sign, digits with at most one decimal separator (at least
// one digit in all), and an optional exponent: 'e' or 'E', an optional sign and digits. Nothing else
// (no "inf", no hexadecimal, no digit grouping) is read.
#pragma once

#include <string>

namespace ZELControls {

struct NumberRead {
    double value = 0.0;
    // Characters read; 0 when the text does not begin with a number.
    int used = 0;
};

NumberRead ReadDouble(const wchar_t* text, wchar_t decimalSeparator);
// A whole decimal number; an overflow reads as the nearest 32-bit bound.
NumberRead ReadLong(const wchar_t* text);

// The whole text is one number (leading white space allowed).
bool IsWholeDouble(const wchar_t* text, wchar_t decimalSeparator);
bool IsWholeLong(const wchar_t* text);

// A number as a standard stream writes it, with the separator given and no digit grouping: a precision of
// 0 keeps the stream's six significant digits; fixed gives fixed notation with the point always shown.
std::wstring FormatDoubleText(double value, int precision, bool fixed, wchar_t decimalSeparator);
// Fixed notation with a number of decimals (no point for 0), and exponent notation.
std::wstring FormatFixedText(double value, int decimals, wchar_t decimalSeparator);
std::wstring FormatExponentText(double value, int decimals, wchar_t decimalSeparator);

} // namespace ZELControls
