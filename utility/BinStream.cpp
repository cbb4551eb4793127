/*
 * Guards every seek and position query on the shared buffer with the sticky state, turning both a
 * -1 answer and an exception into BinStateFail.
 */
#include "utility/BinStream.h"

namespace ZEL {

BinStream::BinStream(std::streambuf* buffer) : buffer_(buffer), state_(buffer ? 0 : BinStateBad) {}

BinStream::~BinStream() {
    if (owns_)
        delete buffer_;
}

void BinStream::SeekInput(long long offset, std::ios_base::seekdir from) {
    Seek(offset, from, std::ios_base::in);
}

void BinStream::SeekOutput(long long offset, std::ios_base::seekdir from) {
    Seek(offset, from, std::ios_base::out);
}

void BinStream::Seek(long long offset, std::ios_base::seekdir from, std::ios_base::openmode side) {
    // A stream without a buffer starts as bad, so this test also stands in for a null check on
    // buffer_.
    if (state_ != 0)
        return;
    try {
        if (buffer_->pubseekoff(offset, from, side) == std::streampos(std::streamoff(-1)))
            SetFail();
    } catch (...) {
        SetFail();
    }
}

long long BinStream::Position(std::ios_base::openmode side) {
    if (state_ != 0)
        return -1;
    // Keeps -1 when the query throws.
    std::streamoff position = -1;
    try {
        position = buffer_->pubseekoff(0, std::ios_base::cur, side);
    } catch (...) {
    }
    if (position == -1)
        SetFail();
    return position;
}

} // namespace ZEL
