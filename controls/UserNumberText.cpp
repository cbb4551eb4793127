/*
 * Formats a double through a wide string stream whose punctuation comes from the user's Windows
 * locale settings. UserNumberText reads the symbols and the grouping, and GroupedNumberText turns
 * them into a numpunct facet for the stream. The grouping is converted on the way, because Windows
 * and the C++ library write repetition differently.
 */
#include "controls/UserNumberText.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <locale>
#include <sstream>

namespace {

class Punctuation : public std::numpunct<wchar_t> {
public:
    Punctuation(wchar_t decimal, wchar_t thousands, std::string grouping)
        : decimal_(decimal), thousands_(thousands), grouping_(std::move(grouping)) {}

protected:
    wchar_t do_decimal_point() const override { return decimal_; }
    wchar_t do_thousands_sep() const override { return thousands_; }
    std::string do_grouping() const override { return grouping_; }

private:
    wchar_t decimal_;
    wchar_t thousands_;
    std::string grouping_;
};

// "3;0" repeats groups of three; "3;2;0" is three, then twos; "3" groups only the last three digits.
std::string StreamGrouping(const std::wstring& grouping) {
    std::string sizes;
    bool repeat = false;
    size_t start = 0;
    while (start <= grouping.size()) {
        size_t end = grouping.find(L';', start);
        if (end == std::wstring::npos)
            end = grouping.size();
        const int size = _wtoi(grouping.substr(start, end - start).c_str());
        // A zero or an empty piece ends the list. The stream repeats its last size by itself, so
        // "3;0" becomes the single size 3.
        if (size == 0) {
            repeat = true;
            break;
        }
        // The cap of 126 keeps a size apart from CHAR_MAX, which means no further grouping.
        sizes += char(std::min(size, 126));
        start = end + 1;
    }
    if (!repeat && !sizes.empty())
        sizes += char(CHAR_MAX);
    return sizes;
}

std::wstring LocaleText(LCTYPE type) {
    wchar_t text[16] = L"";
    GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, 16);
    return text;
}

} // namespace

std::wstring GroupedNumberText(double value, wchar_t decimal, wchar_t thousands,
                               const std::wstring& grouping) {
    std::wostringstream text;
    // The locale owns the facet and deletes it.
    text.imbue(
        std::locale(std::locale::classic(), new Punctuation(decimal, thousands, StreamGrouping(grouping))));
    // For example, 1234.5 with '.', ',' and "3;0" gives 1,234.5.
    text << value;
    return text.str();
}

std::wstring UserNumberText(double value) {
    const std::wstring decimal = LocaleText(LOCALE_SDECIMAL);
    const std::wstring thousands = LocaleText(LOCALE_STHOUSAND);
    // Without a thousands separator there is no grouping.
    return GroupedNumberText(value, decimal.empty() ? L'.' : decimal[0],
                             thousands.empty() ? L',' : thousands[0],
                             thousands.empty() ? std::wstring() : LocaleText(LOCALE_SGROUPING));
}
