/*
 * Spells numbers and texts for a schedule file and appends them to the caller's bytes. A number is
 * formatted with growing precision and read back by a stream like the reader's until nothing is
 * lost. A text goes through one UTF-16 unit at a time and comes out as a single token without
 * white space. Both appenders leave the output as it was when they refuse a value.
 */
#include "windows/ScheduleFileValues.h"

#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace VexilHorolan {

namespace {

constexpr int FileDigits = 6;
// Seventeen significant digits tell any two doubles apart, so the search in AppendFileNumber can
// stop here.
constexpr int MostDigits = 17;
constexpr int ExponentDigits = 3;

// General notation in the classic locale, the exponent given at least three digits.
std::string GeneralNotation(double value, int digits) {
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream.precision(digits);
    stream << value;
    std::string text = stream.str();
    const size_t e = text.find('e');
    if (e == std::string::npos || e + 2 > text.size())
        return text;
    // Skips the "e" and its sign, then rebuilds the digits: 2592000 comes as 2.592e+06, "06" is
    // stripped to "6" and padded to "006", giving 2.592e+006. An exponent already three digits
    // long, as in 1e+100, comes out unchanged.
    std::string exponent = text.substr(e + 2);
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size()));
    if (exponent.size() < ExponentDigits)
        exponent.insert(0, ExponentDigits - exponent.size(), '0');
    return text.substr(0, e + 2) + exponent;
}

// Read as the reader reads: a wide stream in the classic locale.
bool ReadsBackAs(const std::string& text, double value) {
    std::wistringstream stream(std::wstring(text.begin(), text.end()));
    stream.imbue(std::locale::classic());
    double read = 0.0;
    stream >> read;
    // Zero and minus zero compare equal, so the sign is compared as well.
    return !stream.fail() && read == value && std::signbit(read) == std::signbit(value);
}

bool IsReaderSpace(wchar_t unit) {
    static const std::ctype<wchar_t>& facet = std::use_facet<std::ctype<wchar_t>>(std::locale::classic());
    return facet.is(std::ctype_base::space, unit);
}

void AppendUtf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsLeadSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}

bool IsTrailSurrogate(wchar_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

} // namespace

bool AppendFileNumber(std::string& out, double value) {
    if (!std::isfinite(value))
        return false;
    // 1234567 at six digits is 1.23457e+006, which reads back as 1234570; at seven digits it is
    // 1234567 and is taken.
    for (int digits = FileDigits; digits <= MostDigits; ++digits) {
        const std::string text = GeneralNotation(value, digits);
        if (ReadsBackAs(text, value) || digits == MostDigits) {
            out += text;
            return true;
        }
    }
    return false;
}

bool AppendFileText(std::string& out, const ZEL::String& text) {
    if (text.IsEmpty()) {
        out += '?';
        return true;
    }
    // Collected apart from out, so that an unpaired surrogate found halfway leaves out untouched.
    std::string token;
    const int length = text.Length();
    for (int i = 0; i < length; ++i) {
        const wchar_t unit = text[i];
        // A NUL would end the text where the reader takes it in: it is written as a space is.
        if (IsReaderSpace(unit) || unit == L'\0') {
            token += '?';
        } else if (IsLeadSurrogate(unit) && i + 1 < length && IsTrailSurrogate(text[i + 1])) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600, written as F0 9F 98 80. The trail unit is then skipped.
            AppendUtf8(token, 0x10000 + ((unit - 0xD800ul) << 10) + (text[i + 1] - 0xDC00ul));
            ++i;
        } else if (IsLeadSurrogate(unit) || IsTrailSurrogate(unit)) {
            return false;
        } else {
            AppendUtf8(token, unit);
        }
    }
    out += token;
    return true;
}

} // namespace VexilHorolan
