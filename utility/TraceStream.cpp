/*
 * One static array serves as the put area of a stream buffer; TraceStream formats into it, and
 * TraceBuffer hands out the same memory.
 */
#include "utility/TraceStream.h"

#include <windows.h>

#include <streambuf>

namespace {

wchar_t traceBuffer[TraceBufferSize];

// Writes into the fixed buffer; a full buffer refuses further characters.
class FixedBuffer : public std::wstreambuf {
public:
    FixedBuffer() { setp(traceBuffer, traceBuffer + TraceBufferSize); }

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode which) override {
        if (!(which & std::ios_base::out)) {
            return pos_type(off_type(-1));
        }
        // An offset from the end gives -1 and is refused; one from the current position starts at
        // pptr, which lets tellp work.
        off_type base = dir == std::ios_base::beg ? 0 : dir == std::ios_base::cur ? pptr() - pbase() : -1;
        if (base < 0) {
            return pos_type(off_type(-1));
        }
        return seekpos(pos_type(base + offset), which);
    }

    pos_type seekpos(pos_type position, std::ios_base::openmode which) override {
        off_type target = off_type(position);
        if (!(which & std::ios_base::out) || target < 0 || target > off_type(TraceBufferSize)) {
            return pos_type(off_type(-1));
        }
        // setp puts the write position back at the start, so pbump can then advance by the
        // absolute target.
        setp(traceBuffer, traceBuffer + TraceBufferSize);
        pbump(static_cast<int>(target));
        return position;
    }
};

} // namespace

std::wostream& TraceStream() {
    // Built before the stream that points to it, and so destroyed after it.
    static FixedBuffer buffer;
    static std::wostream stream(&buffer);
    return stream;
}

wchar_t* TraceBuffer() {
    return traceBuffer;
}

const unsigned long TraceStartTick = GetTickCount();
