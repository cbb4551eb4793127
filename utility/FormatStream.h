// Output streams whose text is a template with numbered placeholders %1 to %20.
//
// Values inserted with << fill the placeholders in insertion order: the first value goes wherever %1
// stands, the second wherever %2 stands, and so on; %% gives a percent sign. When the value for the
// highest placeholder number of the template has arrived, the filled template is written in one piece.
#pragma once

#include "utility/OStrStream.h"
#include "utility/String.h"
#include "utility/StringStreamBuf.h"

#include <cstddef>
#include <ios>
#include <ostream>
#include <type_traits>

namespace ZEL {

namespace detail {
// A pointer to wide text; arrays of it take their own insertion, so that their length bounds the text.
template <class T>
concept WideTextPointer = std::is_same_v<T, const wchar_t*> || std::is_same_v<T, wchar_t*>;
} // namespace detail

class OFormatStream : public virtual std::basic_ios<wchar_t, std::char_traits<wchar_t>> {
public:
    // The filled template goes to the stream buffer of target.
    OFormatStream(std::wostream& target, const String& format);
    OFormatStream(const OFormatStream&) = delete;
    OFormatStream& operator=(const OFormatStream&) = delete;

    OFormatStream& operator<<(int value);
    OFormatStream& operator<<(long value);
    OFormatStream& operator<<(double value);
    // The character itself, not its code.
    OFormatStream& operator<<(wchar_t value);
    // A text given by pointer, up to its NUL; a null pointer counts as empty.
    template <detail::WideTextPointer Text> OFormatStream& operator<<(Text value) {
        return InsertText(value);
    }
    // A text held in an array, such as the literal L"*.zelhoro": up to its NUL, never past the array.
    template <std::size_t N> OFormatStream& operator<<(const wchar_t (&value)[N]) {
        return InsertText(value, N);
    }
    OFormatStream& operator<<(const String& value);

    void Flush();
    // Starts over with the same template: the next value is %1 again, and the output is rewound.
    void Reset();

protected:
    OFormatStream(std::wstreambuf* output, const String& format);

private:
    static constexpr int MaxPlaceholders = 20;
    static constexpr int ValueCapacity = 1024;

    // One occurrence of a placeholder in the template.
    struct Placeholder {
        const wchar_t* percent; // its percent sign
        const wchar_t* end;     // just after its number, and after a backslash that follows it
        std::streamoff valueStart;
        std::streamoff valueLength;
        bool escaped; // a pair %% stands between the previous placeholder and this one
    };

    OFormatStream& InsertText(const wchar_t* value);
    OFormatStream& InsertText(const wchar_t* value, std::size_t capacity);
    // The units of a text or a number as the next value: a good value stream takes them straight into
    // its buffer, as its inserters would with no field width, and fails when they do not fit.
    OFormatStream& InsertUnits(const wchar_t* units, std::size_t count);
    // The decimal digits of value, after a minus sign when it is negative, ending at end; returns where
    // they begin.
    static wchar_t* DecimalDigits(long long value, wchar_t* end);
    // An integer as the value stream writes it.
    template <class Integer> OFormatStream& InsertInteger(Integer value) {
        if (!plainNumbers_ || !values_.good())
            return Insert(value);
        wchar_t digits[24];
        wchar_t* const end = digits + 24;
        const wchar_t* first = DecimalDigits(value, end);
        return InsertUnits(first, static_cast<std::size_t>(end - first));
    }
    void Parse();
    void NextArg();
    void WriteOutput();
    void WriteSegment(const wchar_t* begin, const wchar_t* end, bool collapse);
    template <class T> OFormatStream& Insert(const T& value) {
        values_ << value;
        NextArg();
        return *this;
    }

    String format_;
    const wchar_t* end_;
    wchar_t valueBuffer_[ValueCapacity];
    basic_ostrstream<wchar_t> values_;
    // The locale the value stream took writes integers as their plain decimal digits, and the stream's
    // flags and width stay the defaults.
    bool plainNumbers_;
    std::streamoff previous_;
    long nextIndex_;
    long highest_;
    int recordCount_;
    Placeholder records_[MaxPlaceholders];
    int numberMap_[MaxPlaceholders];
    bool tailEscaped_;
};

namespace detail {
// Holds the string buffer of a format string stream, so that it exists before the format stream is built.
struct FormatStringBuffer {
    StringStreamBuf buffer;
};
} // namespace detail

// A format stream that writes into its own string and hands the finished text out.
class OFormatStringStream : private detail::FormatStringBuffer, public OFormatStream {
public:
    explicit OFormatStringStream(const String& format);

    // The filled template; empty until the last expected value has arrived (or the template itself, when
    // it has no placeholders).
    String str();
};

// The finished text of stream, with lines longer than width broken.
String WrapFormattedText(OFormatStringStream& stream, int width);

} // namespace ZEL
