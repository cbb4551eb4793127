#include "utility/Time.h"

#include "utility/Clock.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>

namespace ZEL {

namespace {

constexpr long long UnixEpochDay = 2440588;      // Julian day number of 1970-01-01
constexpr long long MarchEpochOffset = 719469;   // UnixEpochDay - 1721119
constexpr double OleEpochSeconds = 2209161600.0; // 1899-12-30 00:00 to 1970-01-01 00:00
constexpr unsigned long long FileTimeUnixEpoch = 116444736000000000ULL;
constexpr double SecondsPerDay = 86400.0;
constexpr unsigned DaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The absent offset: a quiet NaN with a recognisable payload.
const double NoOffset = std::bit_cast<double>(0x7FF8700000000000ULL);

bool IsPresent(double offset) {
    return (std::bit_cast<unsigned long long>(offset) >> 52 & 0x7FF) != 0x7FF;
}

// Truncation towards zero that is defined for every double: NaN gives 0, and values beyond the limit
// are held at it, so that the calendar arithmetic below never overflows.
long long Truncate(double x, long long limit) {
    if (std::isnan(x))
        return 0;
    if (x >= static_cast<double>(limit))
        return limit;
    if (x <= -static_cast<double>(limit))
        return -limit;
    return static_cast<long long>(x);
}

constexpr long long DayLimit = 1LL << 40;

// The remainder in [0, m), so that times before 1970 have the time of day of the date they fall on.
double FlooredMod(double x, double m) {
    const double r = std::fmod(x, m);
    if (r < 0)
        return r + m < m ? r + m : 0;
    return r + 0.0; // no negative zero
}

double DayPart(unsigned year, unsigned month, unsigned day) {
    const long long dayNumber = year > 99 ? Time::JulianDay(year, month, day) : 0;
    return static_cast<double>((dayNumber - UnixEpochDay) * 86400);
}

// One reading of a wall clock; a reading that fails gives zero fields.
SYSTEMTIME ClockFields(ClockReading reading) {
    ClockValue clock;
    ReadClock(reading, clock);
    return clock.time;
}

double FieldSeconds(const SYSTEMTIME& fields) {
    Time time;
    time.FromSystemTime(fields);
    return time.LocalValue();
}

bool SameFields(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

Time::Time() : value_(0), offset_(NoOffset) {}

Time::Time(double value, double offset) : value_(value), offset_(offset) {}

Time Time::FromTimeOfDay(int hour, int minute, double seconds) {
    return Time(hour * 3600.0 + minute * 60.0 + seconds, NoOffset);
}

Time Time::FromLocalDateTime(unsigned year, unsigned month, unsigned day, int hour, int minute,
                             double seconds) {
    return FromLocalDateTime(year, month, day, hour, minute, seconds, NoOffset);
}

Time Time::FromLocalDateTime(unsigned year, unsigned month, unsigned day, int hour, int minute,
                             double seconds, double offset) {
    const long long clock = hour * 3600LL + minute * 60LL;
    return Time(DayPart(year, month, day) + static_cast<double>(clock) + seconds, offset);
}

void Time::FromSystemTime(const SYSTEMTIME& time) {
    const long long clock = (time.wHour * 60LL + time.wMinute) * 60 + time.wSecond;
    value_ = DayPart(time.wYear, time.wMonth, time.wDay) + static_cast<double>(clock) +
             time.wMilliseconds / 1000.0;
}

void Time::FromFileTime(const FILETIME& time) {
    const unsigned long long ticks =
        static_cast<unsigned long long>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
    value_ = static_cast<double>(static_cast<long long>(ticks - FileTimeUnixEpoch)) / 1e7;
}

void Time::FromOleDate(double date) {
    value_ = date * SecondsPerDay - OleEpochSeconds;
}

double Time::ToOleDate(bool utc) const {
    return (Seconds(utc) + OleEpochSeconds) / SecondsPerDay;
}

void Time::ToSystemTime(SYSTEMTIME& time) const {
    const Time rounded(RoundToWhole(value_), offset_);
    unsigned year, month, day;
    rounded.GetDate(false, year, month, day);
    int hour, minute;
    double seconds;
    rounded.GetTimeOfDay(false, hour, minute, seconds);
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wDayOfWeek = 0;
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(Truncate(seconds, 60));
    time.wMilliseconds = 0;
}

Time Time::Now() {
    // Local and UTC clocks are read as a pair until two pairs agree on the offset, so that a zone change
    // or a clock step between the two reads cannot leave a stray offset. A pair that reads the same as the
    // one before has the same seconds and offset, which are not worked out again.
    Time result;
    long long previous = 2147483647;
    long long minutes = 0;
    SYSTEMTIME local{}, utc{};
    for (int pass = 0; pass < 4; ++pass) {
        const SYSTEMTIME localRead = ClockFields(ClockReading::LocalTime);
        const SYSTEMTIME utcRead = ClockFields(ClockReading::UtcTime);
        if (pass == 0 || !SameFields(localRead, local) || !SameFields(utcRead, utc)) {
            local = localRead;
            utc = utcRead;
            result.value_ = FieldSeconds(local);
            minutes = Truncate(std::floor((FieldSeconds(utc) - result.value_) / 60 + 0.5), DayLimit);
        }
        if (minutes == previous)
            break;
        previous = minutes;
    }
    result.offset_ = static_cast<double>(minutes * 60);
    return result;
}

Time Time::UtcNow() {
    return Time(FieldSeconds(ClockFields(ClockReading::UtcTime)), 0);
}

void Time::SetCurrentZoneOffset() {
    offset_ = Now().offset_;
}

void Time::ClearOffset() {
    offset_ = NoOffset;
}

void Time::ConvertToZoneOf(const Time& t) {
    value_ += offset_ - t.offset_;
    offset_ = t.offset_;
}

int Time::CurrentZoneBias() {
    TIME_ZONE_INFORMATION zone{};
    switch (GetTimeZoneInformation(&zone)) {
    case TIME_ZONE_ID_UNKNOWN:
        return zone.Bias;
    case TIME_ZONE_ID_STANDARD:
        return zone.Bias + zone.StandardBias;
    case TIME_ZONE_ID_DAYLIGHT:
        return zone.Bias + zone.DaylightBias;
    default:
        return INT_MIN;
    }
}

bool Time::HasOffset() const {
    return IsPresent(offset_);
}

double Time::UtcValue() const {
    return HasOffset() ? value_ + offset_ : value_;
}

double Time::Seconds(bool utc) const {
    return utc ? UtcValue() : value_;
}

double Time::SecondsOfDay(bool utc) const {
    return FlooredMod(Seconds(utc), SecondsPerDay);
}

double Time::SecondOfMinute(bool utc) const {
    return FlooredMod(Seconds(utc), 60.0);
}

int Time::MinuteOfHour(bool utc) const {
    return static_cast<int>(Truncate(FlooredMod(Seconds(utc) / 60, 60.0), 60));
}

int Time::HourOfDay(bool utc) const {
    return static_cast<int>(Truncate(FlooredMod(Seconds(utc) / 3600, 24.0), 24));
}

void Time::GetTimeOfDay(bool utc, int& hour, int& minute, double& seconds) const {
    hour = HourOfDay(utc);
    minute = MinuteOfHour(utc);
    seconds = SecondOfMinute(utc);
}

void Time::GetDate(bool utc, unsigned& year, unsigned& month, unsigned& day) const {
    // The day is counted from the seconds before the epoch offset is added: the sum would round a time just
    // before midnight up into the next day, which the time of day does not do. Days before the first of
    // March of year 0 are held there: the arithmetic below counts from it.
    const double seconds = Seconds(utc);
    double days = std::floor(seconds / SecondsPerDay);
    if (days * SecondsPerDay > seconds)
        days -= 1;
    const long long j = std::max(0LL, Truncate(days + MarchEpochOffset, DayLimit));
    const long long y = (4 * j - 1) / 146097;
    long long d = ((4 * j - 1) - 146097 * y) / 4;
    const long long y2 = (4 * d + 3) / 1461;
    d = (4 * d + 3 - 1461 * y2 + 4) / 4;
    const long long m = (5 * d - 3) / 153;
    day = static_cast<unsigned>((5 * d - 3 - 153 * m + 5) / 5);
    long long fullYear = 100 * y + y2;
    if (m < 10) {
        month = static_cast<unsigned>(m + 3);
    } else {
        month = static_cast<unsigned>(m - 9);
        ++fullYear;
    }
    year = static_cast<unsigned>(fullYear);
}

bool Time::IsSameDate(const Time& a, const Time& b, bool utc) {
    unsigned ya, ma, da, yb, mb, db;
    a.GetDate(utc, ya, ma, da);
    b.GetDate(utc, yb, mb, db);
    return ya == yb && ma == mb && da == db;
}

Time& Time::operator+=(double seconds) {
    value_ += seconds;
    return *this;
}

Time& Time::operator-=(double seconds) {
    value_ -= seconds;
    return *this;
}

double Time::operator-(const Time& t) const {
    if (HasOffset() && t.HasOffset())
        return UtcValue() - t.UtcValue();
    return value_ - t.value_;
}

bool Time::operator>(const Time& t) const {
    return HasOffset() && t.HasOffset() ? UtcValue() > t.UtcValue() : value_ > t.value_;
}

bool Time::operator<(const Time& t) const {
    return HasOffset() && t.HasOffset() ? UtcValue() < t.UtcValue() : value_ < t.value_;
}

bool Time::operator>=(const Time& t) const {
    return HasOffset() && t.HasOffset() ? UtcValue() >= t.UtcValue() : value_ >= t.value_;
}

bool Time::operator<=(const Time& t) const {
    return HasOffset() && t.HasOffset() ? UtcValue() <= t.UtcValue() : value_ <= t.value_;
}

long long Time::JulianDay(unsigned year, unsigned month, unsigned day) {
    if (!IsValidDate(year, month, day))
        return 0;
    long long m, y;
    if (month > 2) {
        m = month - 3;
        y = year;
    } else {
        m = month + 9;
        y = static_cast<long long>(year) - 1;
    }
    const long long c = y / 100;
    const long long ya = y - 100 * c;
    return (146097 * c) / 4 + (1461 * ya) / 4 + (153 * m + 2) / 5 + day + 1721119;
}

bool Time::IsValidDate(unsigned year, unsigned month, unsigned day) {
    if (day < 1 || !IsValidMonth(month))
        return false;
    const unsigned length = month == 2 && IsLeapYear(year) ? 29 : DaysInMonth[month - 1];
    return day <= length;
}

bool Time::IsValidMonth(unsigned month) {
    return month >= 1 && month <= 12;
}

bool Time::IsLeapYear(unsigned year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

double Time::MidnightSeconds(unsigned year, unsigned month, unsigned day) {
    return DayPart(year, month, day);
}

double Time::RoundToWhole(double x) {
    return std::floor(x + 0.5);
}

} // namespace ZEL
