// The texts of the time-value edit: numbers and clock forms written with the separators given, and clock
// texts read back. The functions are pure; the edit passes the user's separators.
#pragma once

#include <string>

namespace ZELTimeGUI {

enum FractionStyle {
    PadFraction = 0,   // exactly the shown number of decimals
    StripFraction = 1, // trailing zeros dropped, one digit kept after the separator
};

struct NumberFormat {
    int decimals;
    int fractionStyle;
    wchar_t decimalSeparator;
};

// What a step gives: the decimals shown, the step kept and the fraction style.
struct StepFormat {
    int decimals;
    double step;
    int fractionStyle;
};
StepFormat FormatForStep(double step);

// Half away from zero: 2.5 gives 3, -2.5 gives -3.
double RoundHalfAway(double value);

// The longest number text the edit writes.
inline constexpr size_t MaxNumberText = 98;

// The rounded value as a whole number. A value that is not a number gives an empty text; a value whose
// text would be longer than the edit takes is written in exponent form.
std::wstring FormatInteger(double value);
// The value in fixed notation with the decimals and the fraction style of the format (an integer for 0
// decimals); the same exceptions as FormatInteger.
std::wstring FormatNumber(double value, const NumberFormat& format);

// A duration split for a clock text, rounded to the shown decimals first so that a fraction that rounds
// up carries into the seconds. Without decimals the seconds are truncated.
struct ClockParts {
    bool negative = false;
    long long hours = 0;
    int minutes = 0;
    int seconds = 0;
    // The fraction's decimal separator and digits; empty without decimals.
    std::wstring fraction;
    // False for a value too large for a clock text, or not a number.
    bool representable = false;
};
ClockParts SplitClock(double value, const NumberFormat& format);

// h:mm:ss with the fraction; the hours with two digits at least, or with as many as they need.
std::wstring FormatHMS(const ClockParts& parts, wchar_t timeSeparator, bool twoDigitHours);
// m:ss with the fraction: the minutes of the hour, or all minutes (60 × hours + minutes).
std::wstring FormatMS(const ClockParts& parts, wchar_t timeSeparator, bool totalMinutes);

// A clock text read from its last field to its first: each field is worth 60 times the one after it, a
// '-' negates what was read after it, and an empty field adds nothing.
double ParseClockText(const std::wstring& text, wchar_t timeSeparator, wchar_t decimalSeparator);
// The whole text read as one number; 0 when it does not begin with one.
double ParseNumberText(const std::wstring& text, wchar_t decimalSeparator);

} // namespace ZELTimeGUI
