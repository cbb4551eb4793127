/*
 * Converts between numbers and text independently of the program's locale, with the decimal
 * separator passed in. Reading stops at the first character that does not fit and reports how many
 * were used; the IsWhole functions compare that count with the end of the text. Writing goes
 * through Written, which formats with a point and then swaps in the separator.
 */
#include "controls/NumberText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cwctype>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>

namespace ZELControls {

namespace {
// ASCII digits only, so that the casts to char and the subtraction of '0' hold.
bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

int SkipBlanks(const wchar_t* text) {
    int i = 0;
    while (text[i] && std::iswspace(text[i]))
        ++i;
    return i;
}
} // namespace

NumberRead ReadDouble(const wchar_t* text, wchar_t decimalSeparator) {
    NumberRead read;
    if (!text)
        return read;
    int i = SkipBlanks(text);
    // Holds the number in the form from_chars takes: a point as separator and no leading plus,
    // which it would reject.
    std::string number;
    if (text[i] == L'-' || text[i] == L'+') {
        if (text[i] == L'-')
            number += '-';
        ++i;
    }
    int digits = 0;
    int wholeDigits = 0;
    while (IsDigit(text[i])) {
        number += char(text[i++]);
        ++digits;
        ++wholeDigits;
    }
    if (text[i] == decimalSeparator && decimalSeparator) {
        int j = i + 1;
        std::string fraction;
        while (IsDigit(text[j]))
            fraction += char(text[j++]);
        // A separator with no digit on either side is not part of a number; "5," and ",5" are both
        // read.
        if (digits || !fraction.empty()) {
            number += '.';
            number += fraction;
            digits += int(fraction.size());
            i = j;
        }
    }
    if (!digits)
        return read;
    long long exponent = 0;
    if (text[i] == L'e' || text[i] == L'E') {
        int j = i + 1;
        bool negative = false;
        if (text[j] == L'-' || text[j] == L'+')
            negative = text[j++] == L'-';
        // An 'e' without digits is left unread: "3e" gives 3 with one character used, so it is not
        // a whole number text.
        if (IsDigit(text[j])) {
            number += 'e';
            if (negative)
                number += '-';
            while (IsDigit(text[j])) {
                // Stops the sum growing once it reaches 100000, so a long exponent cannot
                // overflow; its digits are still copied and counted.
                if (exponent < 100000)
                    exponent = exponent * 10 + (text[j] - L'0');
                number += char(text[j++]);
            }
            if (negative)
                exponent = -exponent;
            i = j;
        }
    }
    const char* first = number.data();
    auto [end, error] = std::from_chars(first, first + number.size(), read.value);
    // from_chars leaves the value unset when out of range, so the size decides: 1e400 gives 1 +
    // 400 > 0 and infinity, 1e-400 gives 1 - 400 and zero.
    if (error == std::errc::result_out_of_range) {
        const bool negative = number[0] == '-';
        const double magnitude = wholeDigits + exponent > 0 ? HUGE_VAL : 0.0;
        read.value = negative ? -magnitude : magnitude;
    } else if (error != std::errc()) {
        return NumberRead{};
    }
    read.used = i;
    return read;
}

NumberRead ReadLong(const wchar_t* text) {
    NumberRead read;
    if (!text)
        return read;
    int i = SkipBlanks(text);
    bool negative = false;
    if (text[i] == L'-' || text[i] == L'+')
        negative = text[i++] == L'-';
    if (!IsDigit(text[i]))
        return read;
    long long value = 0;
    while (IsDigit(text[i])) {
        // Above this limit further digits are consumed but not added. The value is by then far
        // beyond a 32-bit long, so the clamps below still give the right bound: 99999999999 reads
        // as 2147483647.
        if (value <= LLONG_MAX / 100)
            value = value * 10 + (text[i] - L'0');
        ++i;
    }
    if (negative)
        value = -value;
    if (value > LONG_MAX)
        value = LONG_MAX;
    if (value < LONG_MIN)
        value = LONG_MIN;
    read.value = double(value);
    read.used = i;
    return read;
}

bool IsWholeDouble(const wchar_t* text, wchar_t decimalSeparator) {
    const NumberRead read = ReadDouble(text, decimalSeparator);
    // The count is tested first, so a null text, which reads as 0 characters, is never indexed. A
    // trailing blank makes the answer false.
    return read.used > 0 && text[read.used] == L'\0';
}

bool IsWholeLong(const wchar_t* text) {
    const NumberRead read = ReadLong(text);
    return read.used > 0 && text[read.used] == L'\0';
}

namespace {
// The number as the classic stream writes it with the flags, then the separator put in.
std::wstring Written(double value, std::ios_base::fmtflags flags, int precision, wchar_t decimalSeparator) {
    std::wostringstream text;
    // The classic locale writes a point and no digit grouping, so a point in the result can only
    // be the decimal one.
    text.imbue(std::locale::classic());
    text.flags(flags);
    text.precision(precision);
    text << value;
    std::wstring result = text.str();
    for (wchar_t& c : result)
        if (c == L'.')
            c = decimalSeparator;
    return result;
}
} // namespace

std::wstring FormatDoubleText(double value, int precision, bool fixed, wchar_t decimalSeparator) {
    const std::ios_base::fmtflags flags =
        std::ios_base::dec |
        (fixed ? std::ios_base::fixed | std::ios_base::showpoint : std::ios_base::fmtflags());
    // A precision of 0 or less becomes 6, in fixed notation as well.
    return Written(value, flags, precision > 0 ? precision : 6, decimalSeparator);
}

std::wstring FormatFixedText(double value, int decimals, wchar_t decimalSeparator) {
    // Here 0 decimals is taken literally: 3.14159 gives "3", and with 2 decimals and a comma
    // "3,14".
    return Written(value, std::ios_base::dec | std::ios_base::fixed, decimals, decimalSeparator);
}

std::wstring FormatExponentText(double value, int decimals, wchar_t decimalSeparator) {
    return Written(value, std::ios_base::dec | std::ios_base::scientific, decimals, decimalSeparator);
}

} // namespace ZELControls
