#include "utility/FormatStream.h"

#include <climits>
#include <cwchar>
#include <locale>
#include <string>
#include <string_view>
#include <typeinfo>

namespace ZEL {

namespace {

// Whether the locale writes an int or a long, in the default flags and no field width, as its plain
// decimal digits: with the standard number formatting, no digit grouping, and the digits and the minus
// sign widened to themselves.
bool WritesPlainIntegers(const std::locale& locale) {
    if (typeid(std::use_facet<std::num_put<wchar_t>>(locale)) != typeid(std::num_put<wchar_t>))
        return false;
    const std::string grouping = std::use_facet<std::numpunct<wchar_t>>(locale).grouping();
    if (!grouping.empty() && static_cast<signed char>(grouping[0]) > 0 && grouping[0] != CHAR_MAX)
        return false;
    const std::ctype<wchar_t>& ctype = std::use_facet<std::ctype<wchar_t>>(locale);
    for (char unit : std::string_view("-0123456789")) {
        if (ctype.widen(unit) != static_cast<wchar_t>(unit))
            return false;
    }
    return true;
}

} // namespace

OFormatStream::OFormatStream(std::wostream& target, const String& format)
    : OFormatStream(target.rdbuf(), format) {}

OFormatStream::OFormatStream(std::wstreambuf* output, const String& format)
    : format_(format), end_(format_.c_str() + format_.Length()), valueBuffer_(),
      values_(valueBuffer_, ValueCapacity), plainNumbers_(WritesPlainIntegers(values_.getloc())),
      previous_(0), nextIndex_(0), highest_(0), recordCount_(0), records_(), tailEscaped_(false) {
    init(output);
    for (int& record : numberMap_)
        record = -1;
    Parse();
}

void OFormatStream::Parse() {
    bool pairSeen = false;
    const wchar_t* p = format_.c_str();
    while (p < end_) {
        if (*p != L'%') {
            ++p;
            continue;
        }
        if (p + 1 < end_ && p[1] == L'%') {
            pairSeen = true;
            p += 2;
            continue;
        }
        wchar_t* after = nullptr;
        const long number = std::wcstol(p + 1, &after, 10);
        if (number == 0) {
            ++p;
            continue;
        }
        if (number > highest_)
            highest_ = number;
        // Numbers outside 1 to 20, and occurrences beyond the twentieth, stay part of the text around them.
        if (number < 1 || number > MaxPlaceholders || recordCount_ == MaxPlaceholders) {
            p = after;
            continue;
        }
        const wchar_t* end = *after == L'\\' ? after + 1 : after;
        numberMap_[number - 1] = recordCount_;
        records_[recordCount_++] = Placeholder{p, end, 0, 0, pairSeen};
        pairSeen = false;
        p = end;
    }
    tailEscaped_ = pairSeen;
    if (recordCount_ == 0) {
        // Nothing to fill: the template is the text, and values change nothing.
        if (std::wstreambuf* output = rdbuf())
            output->sputn(format_.c_str(), end_ - format_.c_str());
        highest_ = 0;
    }
}

OFormatStream& OFormatStream::operator<<(int value) {
    return InsertInteger(value);
}
OFormatStream& OFormatStream::operator<<(long value) {
    return InsertInteger(value);
}
OFormatStream& OFormatStream::operator<<(double value) {
    return Insert(value);
}

OFormatStream& OFormatStream::operator<<(wchar_t value) {
    return InsertUnits(&value, 1);
}

OFormatStream& OFormatStream::InsertText(const wchar_t* value) {
    return value ? InsertUnits(value, std::wcslen(value)) : InsertUnits(L"", 0);
}

OFormatStream& OFormatStream::InsertText(const wchar_t* value, std::size_t capacity) {
    return InsertUnits(value, wcsnlen(value, capacity));
}

OFormatStream& OFormatStream::operator<<(const String& value) {
    return InsertText(value.c_str());
}

OFormatStream& OFormatStream::InsertUnits(const wchar_t* units, std::size_t count) {
    const auto length = static_cast<std::streamsize>(count);
    if (!values_.good())
        values_.write(units, length); // the stream's own answer to a failed state
    else if (values_.rdbuf()->sputn(units, length) != length)
        values_.setstate(std::ios_base::badbit);
    NextArg();
    return *this;
}

wchar_t* OFormatStream::DecimalDigits(long long value, wchar_t* end) {
    unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        *--end = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--end = L'-';
    return end;
}

void OFormatStream::NextArg() {
    if (nextIndex_ >= highest_)
        return;
    // A value that did not fit fails the value stream, whose position then reads -1: it and every later
    // value give no text. (The position is what tellp would answer, without its seek through the buffer.)
    const std::streamoff current = values_.fail() ? -1 : values_.pcount();
    const bool valid = current >= 0 && previous_ >= 0 && current >= previous_;
    if (nextIndex_ < MaxPlaceholders && numberMap_[nextIndex_] >= 0)
        records_[numberMap_[nextIndex_]].valueLength = valid ? current - previous_ : 0;
    ++nextIndex_;
    if (nextIndex_ < highest_ && nextIndex_ < MaxPlaceholders && numberMap_[nextIndex_] >= 0)
        records_[numberMap_[nextIndex_]].valueStart = current >= 0 ? current : 0;
    if (nextIndex_ == highest_)
        WriteOutput();
    previous_ = current;
}

void OFormatStream::WriteOutput() {
    std::wstreambuf* output = rdbuf();
    if (!output)
        return;
    const wchar_t* cursor = format_.c_str();
    for (int i = 0; i < recordCount_; ++i) {
        const Placeholder& record = records_[i];
        WriteSegment(cursor, record.percent, record.escaped);
        if (record.valueLength > 0)
            output->sputn(valueBuffer_ + record.valueStart, record.valueLength);
        cursor = record.end;
    }
    WriteSegment(cursor, end_, tailEscaped_);
}

// A collapsed segment drops each percent sign and keeps the unit after it, so %% gives one percent sign;
// a percent sign at the very end of the segment is dropped alone.
void OFormatStream::WriteSegment(const wchar_t* begin, const wchar_t* end, bool collapse) {
    std::wstreambuf* output = rdbuf();
    if (!collapse) {
        output->sputn(begin, end - begin);
        return;
    }
    const wchar_t* p = begin;
    while (p < end) {
        const wchar_t* run = p;
        while (p < end && *p != L'%')
            ++p;
        output->sputn(run, p - run);
        if (p < end && ++p < end)
            output->sputc(*p++);
    }
}

void OFormatStream::Flush() {
    if (good() && rdbuf()->pubsync() == -1)
        setstate(std::ios_base::badbit);
}

void OFormatStream::Reset() {
    nextIndex_ = 0;
    previous_ = 0;
    values_.clear();
    // What seekp(0) does on the good stream, without its sentry.
    if (values_.rdbuf()->pubseekpos(0, std::ios_base::out) == std::streampos(std::streamoff(-1)))
        values_.setstate(std::ios_base::failbit);
    clear();
    if (std::wstreambuf* output = rdbuf())
        output->pubseekpos(0);
}

OFormatStringStream::OFormatStringStream(const String& format) : OFormatStream(&buffer, format) {}

String OFormatStringStream::str() {
    return buffer.CommitToString();
}

String WrapFormattedText(OFormatStringStream& stream, int width) {
    String text = stream.str();
    text.WordWrap(width);
    return text;
}

} // namespace ZEL
