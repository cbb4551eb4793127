/*
 * Checks typed time texts and converts durations between seconds and the value of a unit, keeping
 * no state. A text passes the syntax check when it fits one of a table of regular expressions
 * filled in with the user's separators; the range check works on the number alone. Reading goes
 * through the number and clock parsers of TimeValueText, and the result is then scaled by the
 * unit. Both clock units hold plain seconds, so they take the default branch of the two
 * conversions.
 */
#include "controls/TimeUnits.h"
#include "controls/TimeValueText.h"
#include "owl/Regexp.h"

#include <cwctype>

namespace ZELTimeUnitCtrl {

namespace {
// The shapes of a time, each placeholder standing in a class after two backslashes; searched in order.
struct Shape {
    const wchar_t* pattern;
    // Character n of the fill replaces placeholder %n, so the fill needs one character for each
    // placeholder of its pattern.
    const wchar_t* fill; // 'T' the time separator, 'D' the decimal separator, '-' itself
};
const Shape Shapes[] = {
    {L"^[0-9]*[\\\\%1][0-9]*[\\\\%2][0-9]*[\\\\%3][0-9]*$", L"TTD"},
    {L"^[0-9]*[\\\\%1][0-9]*[\\\\%2][0-9]*$", L"TT"},
    {L"^[0-9]*[\\\\%1][0-9]*[\\\\%2][0-9]*$", L"TD"},
    {L"^[0-9]*[\\\\%1][0-9]*$", L"T"},
    {L"^[0-9]*[\\\\%1][0-9]*$", L"D"},
    {L"^[0-9]+$", L""},
    {L"^[\\\\%1][0-9]*[\\\\%2][0-9]*[\\\\%3][0-9]*$", L"-TT"},
    {L"^[\\\\%1][0-9]*[\\\\%2][0-9]*[\\\\%3][0-9]*$", L"-TD"},
    {L"^[\\\\%1][0-9]*[\\\\%2][0-9]*$", L"-T"},
    {L"^[\\\\%1][0-9]*[\\\\%2][0-9]*$", L"-D"},
    {L"^[\\\\%1][0-9]+$", L"-"},
    {L"^[\\\\%1]$", L"-"},
};

// With ':' and '.' as separators and the fill TD, %1 becomes ':' and %2 becomes '.', a shape that
// 1:30.5 fits.
std::wstring Pattern(const Shape& shape, wchar_t timeSeparator, wchar_t decimalSeparator) {
    std::wstring pattern;
    for (const wchar_t* p = shape.pattern; *p; ++p) {
        if (p[0] == L'%' && p[1] >= L'1' && p[1] <= L'3') {
            const wchar_t kind = shape.fill[p[1] - L'1'];
            pattern += kind == L'T' ? timeSeparator : kind == L'D' ? decimalSeparator : kind;
            ++p;
        } else {
            pattern += *p;
        }
    }
    return pattern;
}

bool HasSeparator(const std::wstring& text, wchar_t timeSeparator) {
    return text.find(timeSeparator) != std::wstring::npos;
}
} // namespace

bool IsClockUnit(int unit) {
    return unit == MinutesSecondsClock || unit == HoursMinutesSecondsClock;
}

ValidationResult CheckTimeSyntax(const std::wstring& text, wchar_t timeSeparator, wchar_t decimalSeparator) {
    if (text.empty())
        return {false, EmptyText};
    bool digit = false;
    for (wchar_t c : text) {
        if (std::iswdigit(c))
            digit = true;
        else if (c != L'-' && c != decimalSeparator && c != timeSeparator)
            return {false, BadSyntax};
    }
    bool matched = false;
    for (const Shape& shape : Shapes) {
        size_t length = 0;
        // The patterns are anchored at both ends, so a match covers the whole text and the length
        // is not needed.
        if (OWL::TRegexp(Pattern(shape, timeSeparator, decimalSeparator).c_str()).find(text, &length) !=
            std::wstring::npos) {
            matched = true;
            break;
        }
    }
    // A sign or separators alone are no time.
    if (!matched || !digit)
        return {false, BadSyntax};
    return {true, Valid};
}

ValidationResult CheckTimeRange(double seconds, double minimum, double maximum) {
    // Written as a negation so that a value that is not a number is refused too. With a minimum of
    // 0, a value of 0 is too small.
    if (!(seconds > minimum))
        return {false, TooSmall};
    if (seconds > maximum)
        return {false, TooLarge};
    return {true, Valid};
}

// A lone time separator has no field to read and goes to the number parser, which gives 0; 1:30
// gives 90.
double ParseTimeText(const std::wstring& text, wchar_t timeSeparator, wchar_t decimalSeparator) {
    if (!HasSeparator(text, timeSeparator) || text.size() < 2)
        return ZELTimeGUI::ParseNumberText(text, decimalSeparator);
    return ZELTimeGUI::ParseClockText(text, timeSeparator, decimalSeparator);
}

double TextToSeconds(const std::wstring& text, int unit, wchar_t timeSeparator, wchar_t decimalSeparator) {
    return UnitToSeconds(ParseTimeText(text, timeSeparator, decimalSeparator), unit);
}

double SecondsToUnit(double seconds, int unit) {
    switch (unit) {
    case Microseconds:
        return seconds * 1000000;
    case Milliseconds:
        return seconds * 1000;
    case Minutes:
        return seconds / 60;
    case Hours:
        return seconds / 3600;
    default:
        return seconds;
    }
}

double UnitToSeconds(double value, int unit) {
    switch (unit) {
    case Microseconds:
        return value / 1000000;
    case Milliseconds:
        return value / 1000;
    case Minutes:
        return value * 60;
    case Hours:
        return value * 3600;
    default:
        return value;
    }
}

double ConvertForUnitChange(double value, int currentUnit, int newUnit) {
    if (IsClockUnit(currentUnit)) {
        switch (newUnit) {
        case Microseconds:
            // Clock values up to 1 s are converted, giving at most 1000000; a longer one such as
            // 1:30 becomes the fixed 10000.
            return value <= 1 ? value * 1000000 : 10000;
        case Milliseconds:
            return value <= 3600 ? value * 1000 : 10000;
        case Minutes:
        case Hours:
            return SecondsToUnit(value, newUnit);
        default:
            return value;
        }
    }
    if (!IsClockUnit(newUnit))
        return value;
    // 10000 hours are 36000000 seconds, the most that a change from hours to a clock gives. 1.5
    // hours give 5400, which is 1:30:00.
    if (currentUnit == Hours && value > 10000)
        return 36000000;
    return UnitToSeconds(value, currentUnit);
}

} // namespace ZELTimeUnitCtrl
