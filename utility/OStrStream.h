// An output stream into the caller's fixed array of characters. It never grows: a write that does not
// fit fails the stream, and what fitted stays in the array.
#pragma once

#include "utility/StrStreamBuf.h"

#include <ostream>

namespace ZEL {

template <class CharT, class Traits = std::char_traits<CharT>>
class basic_ostrstream : public std::basic_ostream<CharT, Traits> {
public:
    basic_ostrstream(CharT* buffer, std::streamsize n)
        : std::basic_ostream<CharT, Traits>(nullptr), buffer_(buffer, n, buffer) {
        this->init(&buffer_);
    }

    basic_strstreambuf<CharT, Traits>* rdbuf() const {
        return const_cast<basic_strstreambuf<CharT, Traits>*>(&buffer_);
    }
    CharT* str() { return buffer_.str(); }
    int pcount() const { return buffer_.pcount(); }

private:
    basic_strstreambuf<CharT, Traits> buffer_;
};

} // namespace ZEL
