// The units of the time and unit pair, the checks of a typed time, and the conversions between units.
#pragma once

#include <string>

namespace ZELTimeUnitCtrl {

enum TimeUnit {
    Microseconds = 0,
    Milliseconds = 1,
    Seconds = 2,
    Minutes = 3,
    Hours = 4,
    MinutesSecondsClock = 5,
    HoursMinutesSecondsClock = 6,
};

enum ValidationCode {
    Valid = 0,
    EmptyText = 1,
    BadSyntax = 2,
    IncompatibleFormat = 3,
    TooSmall = 4,
    TooLarge = 5,
};

struct ValidationResult {
    bool ok;
    int code;
};

bool IsClockUnit(int unit);

// The text is empty (1), holds a character other than a digit, '-' and the two separators, or has no
// shape of a time (2); a text without a digit has none.
ValidationResult CheckTimeSyntax(const std::wstring& text, wchar_t timeSeparator, wchar_t decimalSeparator);
// The lower bound is exclusive (4), the upper inclusive (5).
ValidationResult CheckTimeRange(double seconds, double minimum, double maximum);

// The text read as seconds: a clock text from its fields, any other as one number.
double ParseTimeText(const std::wstring& text, wchar_t timeSeparator, wchar_t decimalSeparator);
// The text in seconds, read as a value of the unit.
double TextToSeconds(const std::wstring& text, int unit, wchar_t timeSeparator, wchar_t decimalSeparator);
// A duration in seconds as a value of the unit, and back.
double SecondsToUnit(double seconds, int unit);
double UnitToSeconds(double value, int unit);
// What the edit shows when the user picks another unit: a clock value becomes the plain unit's value and
// the other way round; between two plain units the number stays and only its meaning changes. Values
// that would not fit the new unit become a fixed value of it.
double ConvertForUnitChange(double value, int currentUnit, int newUnit);

} // namespace ZELTimeUnitCtrl
