// Numbers as the user's own locale writes them, digit grouping included: for texts that show a number to
// the user rather than for a field the user edits.
#pragma once

#include <string>

// The stream's default form (six significant digits) with the decimal symbol, the thousands separator
// and the grouping given; grouping is the locale's "3;0" form.
std::wstring GroupedNumberText(double value, wchar_t decimal, wchar_t thousands,
                               const std::wstring& grouping);
// The same with the user's locale.
std::wstring UserNumberText(double value);
