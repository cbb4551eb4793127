// Wide output streams that build a String, and the stream operators of String.
#pragma once

#include "utility/String.h"
#include "utility/StringStreamBuf.h"

#include <istream>
#include <ostream>

namespace ZEL {

class OStringStream : public std::basic_ostream<wchar_t, std::char_traits<wchar_t>> {
public:
    OStringStream();

    // The text written so far, shared with the stream's buffer.
    String str();

private:
    StringStreamBuf buffer_;
};

namespace Automation {
// A string stream in the classic locale, for texts that a machine reads.
class ClassicOStringStream : public OStringStream {
public:
    ClassicOStringStream();
};
} // namespace Automation

// Reads one word: leading white space is skipped when the stream says so, and reading stops before the
// next white space; the String grows as far as the word needs.
std::wistream& operator>>(std::wistream& in, String& word);
// Writes the characters up to the first NUL; width and fill apply.
std::wostream& operator<<(std::wostream& out, const String& text);

} // namespace ZEL
