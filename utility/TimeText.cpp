// The text forms of a time: the user's date and time of day, the stream locale's date, ISO 8601.
#include "utility/Time.h"

#include "utility/LocaleInfo.h"
#include "utility/String.h"
#include "utility/StringStream.h"

#include <cmath>
#include <cwchar>
#include <cwctype>
#include <ctime>
#include <iomanip>
#include <locale>
#include <ostream>
#include <sstream>
#include <string>

namespace ZEL {

namespace {

constexpr unsigned LargestSystemTimeYear = 30827;
constexpr unsigned LargestFourDigitYear = 9999;
// FormatTimeOfDay cuts its text to this many characters, because the separators and the AM/PM
// designators come from the locale and have no bound here.
constexpr std::size_t TimeTextCapacity = 127;

// Reads exactly count decimal digits at position; false, and position unchanged, otherwise.
bool ReadDigits(const String& text, int& position, int count, unsigned& number) {
    // Digits collect in a local, so a short run such as 07T leaves both the caller's position and
    // its number as they were.
    unsigned value = 0;
    int read = 0;
    while (read < count && position + read < text.Length() && std::iswdigit(text[position + read])) {
        value = value * 10 + (text[position + read] - L'0');
        ++read;
    }
    if (read != count)
        return false;
    position += read;
    number = value;
    return true;
}

// Reads up to count decimal digits; missing digits count as 0.
unsigned ReadUpToDigits(const String& text, int& position, int count) {
    unsigned value = 0;
    for (int read = 0; read < count && position < text.Length() && std::iswdigit(text[position]); ++read)
        value = value * 10 + (text[position++] - L'0');
    return value;
}

// Reads digits with an optional fraction, in the classic locale; 0 when there are none.
double ReadSeconds(const String& text, int& position) {
    // The digits are gathered first and converted afterwards, so the stream never sees the zone
    // letter or sign behind them.
    std::wstring number;
    while (position < text.Length() && std::iswdigit(text[position]))
        number += text[position++];
    if (number.empty())
        return 0;
    if (position < text.Length() && text[position] == L'.') {
        number += text[position++];
        while (position < text.Length() && std::iswdigit(text[position]))
            number += text[position++];
    }
    std::wistringstream in(number);
    // A new stream takes the global locale, where a point need not be the decimal separator.
    in.imbue(std::locale::classic());
    double seconds = 0;
    in >> seconds;
    return seconds;
}

std::wstring TwoDigits(long long number) {
    // Pads but never cuts: 5 gives 05, and 123 stays 123.
    std::wstring digits = std::to_wstring(number);
    return digits.size() < 2 ? L"0" + digits : digits;
}

} // namespace

String Time::FormatDate() const {
    unsigned year, month, day;
    GetDate(false, year, month, day);
    // Checked before the cast to WORD, which would wrap a year above 65535 into one that looks
    // valid.
    if (year <= 1970 || year > LargestSystemTimeYear)
        return String();
    SYSTEMTIME date{};
    date.wYear = static_cast<WORD>(year);
    date.wMonth = static_cast<WORD>(month);
    date.wDay = static_cast<WORD>(day);
    wchar_t text[256];
    if (GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, text, 256) <= 0)
        return String();
    return String(text);
}

String Time::FormatTimeOfDay() const {
    // Rounding before the split lets the carry run through all the fields: 14:05:59.6 becomes
    // 14:06:00, where rounding the seconds alone would show 14:05:60. Halves go away from zero on
    // both sides of 1970.
    const double whole = value_ > 0 ? std::floor(value_ + 0.5) : std::ceil(value_ - 0.5);
    int hour, minute;
    double seconds;
    Time(whole, offset_).GetTimeOfDay(false, hour, minute, seconds);

    const LocaleInfo& locale = LocaleInfo::Instance();
    const bool twelveHour = !locale.Is24Hour();
    // Taken before the hour is folded to the 12-hour form, which loses the half of the day: 0
    // becomes 12 AM, 12 stays 12 PM and 13 becomes 1 PM.
    const bool pm = hour >= 12;
    if (twelveHour) {
        if (hour > 12)
            hour -= 12;
        if (hour == 0)
            hour = 12;
    }
    wchar_t secondsText[32];
    std::swprintf(secondsText, 32, L"%0*.*lf", 2, 0, seconds);

    std::wstring text = std::to_wstring(hour);
    text += locale.TimeSeparator();
    text += TwoDigits(minute);
    text += locale.TimeSeparator();
    text += secondsText;
    if (twelveHour) {
        text += L' ';
        text += pm ? locale.PmDesignator() : locale.AmDesignator();
    }
    if (text.size() > TimeTextCapacity)
        text.resize(TimeTextCapacity);
    return String(text.c_str());
}

String Time::FormatDateTime() const {
    String text = FormatDate();
    text.Append(L' ');
    text.Append(FormatTimeOfDay());
    return text;
}

void Time::WriteDate(std::wostream& stream, bool utc) const {
    unsigned year, month, day;
    GetDate(utc, year, month, day);
    if (year <= 1970)
        return;
    if (year > LargestFourDigitYear) {
        stream.setstate(std::ios_base::failbit);
        return;
    }
    std::tm date{};
    date.tm_year = static_cast<int>(year) - 1900;
    date.tm_mon = static_cast<int>(month) - 1;
    date.tm_mday = static_cast<int>(day);
    // Julian day 0 was a Monday while tm_wday counts from Sunday, hence the added 1: 1970-01-01 is
    // day 2440588, and 2440589 % 7 is 4, a Thursday.
    date.tm_wday = static_cast<int>((JulianDay(year, month, day) + 1) % 7);
    // Days since 1 January, which itself gives 0. The weekday and this field are filled because a
    // locale's date form may use them.
    date.tm_yday = static_cast<int>(JulianDay(year, month, day) - JulianDay(year, 1, 1));
    const auto& format = std::use_facet<std::time_put<wchar_t>>(stream.getloc());
    // put writes straight to the stream's buffer and leaves the stream's state alone, so a failed
    // write has to be carried over by hand.
    if (format.put(std::ostreambuf_iterator<wchar_t>(stream), stream, stream.fill(), &date, 'x').failed())
        stream.setstate(std::ios_base::failbit);
}

String Time::ToIsoText(bool utc) const {
    // The fields of the time as its text rounds it, to the microsecond, so that 59.9999996 s carries
    // into the next minute instead of showing as second 60.
    const double micro = 1e6;
    // Seconds(utc) has already applied the offset where it was asked for, so the copy carries none
    // and its fields are read with utc off; otherwise the shift could be applied twice.
    const Time rounded(std::round(Seconds(utc) * micro) / micro, std::nan(""));
    unsigned year, month, day;
    rounded.GetDate(false, year, month, day);
    int hour, minute;
    double seconds;
    rounded.GetTimeOfDay(false, hour, minute, seconds);

    Automation::ClassicOStringStream out;
    out << std::setfill(L'0') << std::setw(4) << year << std::setw(2) << month << std::setw(2) << day << L'T'
        << std::setw(2) << hour << std::setw(2) << minute;
    // Seconds that show with one digit before the point.
    if (seconds < 9.9999995)
        out << L'0';
    out << std::fixed << std::setprecision(6) << seconds;
    std::wstring text(out.str().c_str());
    // 5 s arrives as 05.000000 and shrinks to 05. and then to 05. With 10 s the point stops the
    // loop, so the zero that belongs to the number stays.
    while (!text.empty() && text.back() == L'0')
        text.pop_back();
    if (!text.empty() && text.back() == L'.')
        text.pop_back();

    if (utc) {
        text += L'Z';
    } else if (HasOffset()) {
        const long long whole = static_cast<long long>(std::fmin(std::fabs(offset_), 1e15));
        // The offset is UTC minus local, so its sign is the reverse of the written one: -19800
        // gives +0530, and -36000 gives +10 with the zero minutes left out.
        text += offset_ < 0 ? L'+' : L'-';
        text += TwoDigits(whole / 3600);
        if (const long long minutes = whole / 60 % 60)
            text += TwoDigits(minutes);
    }
    return String(text.c_str());
}

HRESULT Time::FromIsoText(const String& text) {
    value_ = 0;
    // The shortest full form, such as 20080725T143005, has 15 characters. The check also keeps the
    // index of the T inside the text.
    if (text.Length() < 15)
        return E_INVALIDARG;
    int position = 0;
    unsigned year, month, day, hour, minute;
    if (!ReadDigits(text, position, 4, year) || !ReadDigits(text, position, 2, month) ||
        !ReadDigits(text, position, 2, day) || text[position++] != L'T' ||
        !ReadDigits(text, position, 2, hour) || !ReadDigits(text, position, 2, minute))
        return E_INVALIDARG;
    const double seconds = ReadSeconds(text, position);
    // A text that ends after the seconds gets U, which is none of the three zone marks tested
    // below and so leads to S_FALSE.
    const wchar_t zone = position < text.Length() ? text[position++] : L'U';
    const unsigned zoneHours = ReadUpToDigits(text, position, 2);
    const unsigned zoneMinutes = ReadUpToDigits(text, position, 2);
    // Years below 100 have no day number; fields out of their range are refused as a whole.
    if (year < 100 || !IsValidDate(year, month, day) || hour > 23 || minute > 59 || !(seconds < 60) ||
        zoneHours > 23 || zoneMinutes > 59)
        return E_INVALIDARG;

    *this = FromLocalDateTime(year, month, day, static_cast<int>(hour), static_cast<int>(minute), seconds);
    // For +0530 this is (5 * 60 + 30) * 60 = 19800, stored as -19800 because the offset is UTC
    // minus local.
    const double zoneSeconds = (zoneHours * 60.0 + zoneMinutes) * 60;
    if (zone == L'+')
        offset_ = -zoneSeconds;
    else if (zone == L'-')
        offset_ = zoneSeconds;
    else if (zone != L'Z')
        return S_FALSE;
    return S_OK;
}

} // namespace ZEL
