/*
 * Turns numbers into decimal, integer and clock texts and reads such texts back, using only its
 * arguments. A step first gives the number of decimals and the fraction style. FormatNumber
 * applies them, and SplitClock uses it for the fraction of a clock value whose whole parts
 * FormatHMS or FormatMS then prints. Numbers that are not finite give an empty text or parts
 * marked as not representable.
 */
#include "controls/TimeValueText.h"
#include "controls/NumberText.h"

#include <climits>
#include <cmath>
#include <cwchar>

namespace ZELTimeGUI {

namespace {
// Added before rounding down, so that a binary result just below a whole number, such as
// 2.9999999999, counts as 3.
constexpr double Tolerance = 0.0000001;

// 1.5 with three decimals becomes 1.500. A missing separator is added, a longer fraction is cut,
// and anything but a digit after the separator becomes 0.
void Pad(std::wstring& text, int decimals, wchar_t decimalSeparator) {
    size_t separator = text.find(decimalSeparator);
    if (separator == std::wstring::npos) {
        separator = text.size();
        text += decimalSeparator;
    }
    text.resize(separator + 1 + decimals, L'0');
    for (size_t i = separator + 1; i < text.size(); ++i)
        if (text[i] < L'0' || text[i] > L'9')
            text[i] = L'0';
}

// 1.500 becomes 1.5 and 2.000 becomes 2.0. The text must contain the separator: 100 would shrink
// to 1.
void Strip(std::wstring& text, wchar_t decimalSeparator) {
    while (text.size() >= 2 && text.back() == L'0' && text[text.size() - 2] != decimalSeparator)
        text.pop_back();
}
} // namespace

StepFormat FormatForStep(double step) {
    // The negated test also catches a step that is not a number.
    if (!(step > 0))
        return {6, 0.000001, StripFraction};
    double fraction = step - std::floor(step + Tolerance);
    // The tolerance can round the step up past itself and leave a tiny negative fraction, which
    // counts as none.
    if (!(fraction >= 0))
        fraction = 0;
    if (fraction > 0.000001) {
        int n = int(fraction * 1000000);
        int decimals = 6;
        // Each trailing zero of the six-digit fraction saves one decimal: 0.25 gives 250000, then
        // 25 after four divisions, and so two decimals.
        while (n > 0 && n % 10 == 0) {
            n /= 10;
            --decimals;
        }
        return {n > 0 ? decimals : 6, step, PadFraction};
    }
    return {0, std::floor(step + 0.5), PadFraction};
}

double RoundHalfAway(double value) {
    return value > 0 ? std::trunc(value + 0.5) : std::trunc(value - 0.5);
}

std::wstring FormatInteger(double value) {
    if (!std::isfinite(value))
        return {};
    const double rounded = RoundHalfAway(value);
    // The range is tested first because converting a double outside it to int is undefined. The
    // conversion also turns the negative zero that RoundHalfAway gives for 0 or -0.4 into a plain
    // 0.
    if (rounded >= INT_MIN && rounded <= INT_MAX)
        return std::to_wstring(int(rounded));
    std::wstring text = ZELControls::FormatFixedText(rounded, 0, L'.');
    return text.size() <= MaxNumberText ? text : ZELControls::FormatExponentText(rounded, 6, L'.');
}

std::wstring FormatNumber(double value, const NumberFormat& format) {
    if (format.decimals <= 0)
        return FormatInteger(value);
    if (!std::isfinite(value))
        return {};
    std::wstring text = ZELControls::FormatFixedText(value, format.decimals, format.decimalSeparator);
    if (text.size() > MaxNumberText)
        return ZELControls::FormatExponentText(value, format.decimals, format.decimalSeparator);
    if (format.fractionStyle == PadFraction)
        Pad(text, format.decimals, format.decimalSeparator);
    else
        Strip(text, format.decimalSeparator);
    return text;
}

ClockParts SplitClock(double value, const NumberFormat& format) {
    ClockParts parts;
    if (!std::isfinite(value))
        return parts;
    parts.negative = value < 0;
    double a = std::fabs(value);
    if (a / 3600 > double(INT_MAX))
        return parts;
    if (format.decimals > 0) {
        const double scale = std::pow(10.0, format.decimals);
        // Rounding before the split lets the carry reach the minutes: 59.996 with two decimals
        // becomes 60 and gives 1 minute and 0 seconds.
        a = RoundHalfAway(a * scale) / scale;
    }
    parts.hours = (long long)(a / 3600);
    parts.minutes = int((a - 3600.0 * double(parts.hours)) / 60);
    const double rest = a - 3600.0 * double(parts.hours) - 60.0 * parts.minutes;
    parts.seconds = int(std::floor(rest + Tolerance));
    // When the tolerance has lifted the seconds above the rest, the fraction is 0 and not a small
    // negative number.
    const double fraction = rest > parts.seconds ? rest - parts.seconds : 0.0;
    const std::wstring text = FormatNumber(fraction, format);
    // Drops the leading 0, so that 0.50 leaves .50 to append to the seconds.
    parts.fraction = format.decimals > 0 && !text.empty() ? text.substr(1) : std::wstring();
    parts.representable = true;
    return parts;
}

// The sign is printed apart because the parts hold the absolute value. The representable flag is
// not looked at, and parts left unfilled print as zeros.
std::wstring FormatHMS(const ClockParts& parts, wchar_t timeSeparator, bool twoDigitHours) {
    wchar_t text[64];
    swprintf(text, 64, twoDigitHours ? L"%ls%02lld%lc%02d%lc%02d" : L"%ls%lld%lc%02d%lc%02d",
             parts.negative ? L"-" : L"", parts.hours, timeSeparator, parts.minutes, timeSeparator,
             parts.seconds);
    return text + parts.fraction;
}

std::wstring FormatMS(const ClockParts& parts, wchar_t timeSeparator, bool totalMinutes) {
    // 1 hour, 5 minutes and 9 seconds give 65:09 with all minutes and 5:09 without.
    const long long minutes = totalMinutes ? 60 * parts.hours + parts.minutes : parts.minutes;
    wchar_t text[64];
    swprintf(text, 64, L"%ls%lld%lc%02d", parts.negative ? L"-" : L"", minutes, timeSeparator, parts.seconds);
    return text + parts.fraction;
}

double ParseNumberText(const std::wstring& text, wchar_t decimalSeparator) {
    return ZELControls::ReadDouble(text.c_str(), decimalSeparator).value;
}

double ParseClockText(const std::wstring& text, wchar_t timeSeparator, wchar_t decimalSeparator) {
    double value = 0;
    double multiplier = 1;
    size_t end = text.size();
    for (size_t i = text.size(); i-- > 0;) {
        const wchar_t c = text[i];
        const bool mark = c == timeSeparator || c == L'-';
        // A field ends at a mark or at the start of the text, so the first field is still read
        // when nothing stands before it.
        if (!mark && i != 0)
            continue;
        const size_t start = mark ? i + 1 : 0;
        if (start < end)
            value += ParseNumberText(text.substr(start, end - start), decimalSeparator) * multiplier;
        // The multiplier grows even after an empty field, so 1::30 gives 3630. For -1:30 the loop
        // adds 30 and 60, then the sign makes it -90.
        if (c == timeSeparator)
            multiplier *= 60;
        else if (c == L'-')
            value = -value;
        end = i;
    }
    return value;
}

} // namespace ZELTimeGUI
