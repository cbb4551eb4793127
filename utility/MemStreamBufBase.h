// A wide stream buffer that writes into a growable memory buffer which a concrete buffer supplies.
#pragma once

#include <ios>
#include <streambuf>

namespace ZEL {

class MemStreamBufBase : public std::basic_streambuf<wchar_t, std::char_traits<wchar_t>> {
public:
    explicit MemStreamBufBase(std::ios_base::openmode mode = std::ios_base::in | std::ios_base::out)
        : mode_(mode) {}

    // May give back the buffer's room beyond the units written; the text and the read and write positions
    // stay as they are. A buffer may keep its room, and the base never asks for this itself.
    virtual void Compact() = 0;

protected:
    int_type overflow(int_type c = traits_type::eof()) override;
    int_type underflow() override;
    pos_type seekoff(off_type off, std::ios_base::seekdir way, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

    // The writable buffer: its characters, its capacity (terminator slot included) and the units it holds.
    virtual wchar_t* AcquireBuffer(std::streamsize& capacity, std::streamsize& used) = 0;
    // A buffer of the requested capacity that keeps the units written so far, and the capacity obtained;
    // null when there is none.
    virtual wchar_t* GrowBuffer(std::streamsize requested, std::streamsize& obtained) = 0;

    // Makes buffer of capacity the put area with the write position after written units; the read area
    // keeps its offsets.
    void Rebase(wchar_t* buffer, std::streamsize capacity, std::streamsize written);

    std::ios_base::openmode mode_;
};

} // namespace ZEL
