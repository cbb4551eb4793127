// A date and time: a wall-clock reading in seconds since 1970-01-01 00:00:00, with the zone offset in force
// when it was read (UTC minus local, in seconds), or with no offset.
#pragma once

#include <windows.h>

#include <iosfwd>

namespace ZEL {

class String;

class Time {
public:
    // Value 0, no offset.
    Time();
    Time(double value, double offset);

    static Time FromTimeOfDay(int hour, int minute, double seconds);
    static Time FromLocalDateTime(unsigned year, unsigned month, unsigned day, int hour, int minute,
                                  double seconds);
    static Time FromLocalDateTime(unsigned year, unsigned month, unsigned day, int hour, int minute,
                                  double seconds, double offset);
    // These set the value and leave the offset as it is.
    void FromSystemTime(const SYSTEMTIME& time);
    void FromFileTime(const FILETIME& time);
    void FromOleDate(double date);

    double ToOleDate(bool utc) const;
    void ToSystemTime(SYSTEMTIME& time) const;

    // The local clock with the zone offset measured now.
    static Time Now();
    // The UTC clock, offset 0.
    static Time UtcNow();
    void SetCurrentZoneOffset();
    // The zone offset of t, or none when t has none; the value stays as it is.
    void SetZoneOffsetOf(const Time& t) { offset_ = t.offset_; }
    void ClearOffset();
    // The same instant in the zone of t.
    void ConvertToZoneOf(const Time& t);
    // Minutes to add to local time to get UTC; INT_MIN when the zone cannot be read.
    static int CurrentZoneBias();

    bool HasOffset() const;
    double LocalValue() const { return value_; }
    double UtcValue() const;
    // The UTC value when utc is set and the offset present, else the value.
    double Seconds(bool utc) const;
    double SecondsOfDay(bool utc) const;
    double SecondOfMinute(bool utc) const;
    int MinuteOfHour(bool utc) const;
    int HourOfDay(bool utc) const;
    void GetTimeOfDay(bool utc, int& hour, int& minute, double& seconds) const;
    void GetDate(bool utc, unsigned& year, unsigned& month, unsigned& day) const;
    static bool IsSameDate(const Time& a, const Time& b, bool utc);

    Time& operator+=(double seconds);
    Time& operator-=(double seconds);
    double operator+(double seconds) const { return value_ + seconds; }
    double operator-(double seconds) const { return value_ - seconds; }
    // Seconds from t to this time.
    double operator-(const Time& t) const;
    Time operator-() const { return Time(-value_, offset_); }

    bool operator>(const Time& t) const;
    bool operator<(const Time& t) const;
    bool operator>=(const Time& t) const;
    bool operator<=(const Time& t) const;
    // Against a duration: the value alone.
    bool operator<(double seconds) const { return value_ < seconds; }
    bool operator>(double seconds) const { return value_ > seconds; }
    bool operator<=(double seconds) const { return value_ <= seconds; }
    bool operator>=(double seconds) const { return value_ >= seconds; }

    // Julian day number of a date; 0 for an invalid date.
    static long long JulianDay(unsigned year, unsigned month, unsigned day);
    static bool IsValidDate(unsigned year, unsigned month, unsigned day);
    static bool IsValidMonth(unsigned month);
    static bool IsLeapYear(unsigned year);
    // Seconds from 1970-01-01 to the start of a date.
    static double MidnightSeconds(unsigned year, unsigned month, unsigned day);
    static double RoundToWhole(double x);

    // The user's short date; empty for 1970 and earlier.
    String FormatDate() const;
    // The time of day in whole seconds, in the user's 12- or 24-hour form.
    String FormatTimeOfDay() const;
    String FormatDateTime() const;
    // The date in the stream locale's date representation; nothing for 1970 and earlier.
    void WriteDate(std::wostream& stream, bool utc) const;
    // ISO 8601 basic format, such as 20080725T143005+10.
    String ToIsoText(bool utc) const;
    // S_OK with a zone, S_FALSE without one, E_INVALIDARG for a text that is not a valid date and time.
    HRESULT FromIsoText(const String& text);

private:
    double value_;
    double offset_;
};

} // namespace ZEL
