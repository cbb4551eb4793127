/*
 * Runs the read and write areas of a stream buffer over one shared block of memory. No block
 * exists until the first character is written; overflow then acquires one and later asks for
 * larger ones as it fills. Rebase carries the positions over to a new block, and underflow lets
 * the reader catch up with what has been written.
 */
#include "utility/MemStreamBufBase.h"

#include <climits>

namespace ZEL {

MemStreamBufBase::int_type MemStreamBufBase::overflow(int_type c) {
    if (!(mode_ & std::ios_base::out))
        return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    if (!pbase()) {
        std::streamsize capacity = 0;
        std::streamsize used = 0;
        wchar_t* buffer = AcquireBuffer(capacity, used);
        if (!buffer)
            return traits_type::eof();
        // An empty read area at the start marks the buffer as readable: underflow needs a non-null
        // gptr, and Rebase keeps read offsets only when eback is set.
        if (mode_ & std::ios_base::in)
            setg(buffer, buffer, buffer);
        Rebase(buffer, capacity, used);
    }
    // Tested after acquiring too, since a fresh buffer may already be full.
    if (pptr() == epptr()) {
        const std::streamsize capacity = epptr() - pbase();
        if (capacity >= INT_MAX)
            return traits_type::eof();
        // Doubles the room, 256 to 512 for example, and stops at INT_MAX, beyond which doubling
        // would pass the range of int.
        const std::streamsize requested = capacity > INT_MAX / 2 ? INT_MAX : 2 * capacity;
        const std::streamsize written = pptr() - pbase();
        std::streamsize obtained = 0;
        wchar_t* buffer = GrowBuffer(requested, obtained);
        // The new buffer may be smaller than requested, but it must have room for at least one
        // more unit.
        if (!buffer || obtained <= written)
            return traits_type::eof();
        Rebase(buffer, obtained, written);
    }
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

void MemStreamBufBase::Rebase(wchar_t* buffer, std::streamsize capacity, std::streamsize written) {
    if (eback()) {
        // Offsets are taken before setg overwrites the old pointers.
        const std::streamsize read = gptr() - eback();
        const std::streamsize readEnd = egptr() - eback();
        setg(buffer, buffer + read, buffer + readEnd);
    }
    setp(buffer, buffer + capacity);
    // setp puts the write position at the start, so it has to be moved forward again.
    pbump(static_cast<int>(written));
}

// The read area follows the written text.
MemStreamBufBase::int_type MemStreamBufBase::underflow() {
    if (!gptr())
        return traits_type::eof();
    // Text written since the last update becomes readable here, once the reader has reached the
    // old end.
    if (gptr() == egptr() && pptr() > egptr())
        setg(eback(), gptr(), pptr());
    return gptr() < egptr() ? traits_type::to_int_type(*gptr()) : traits_type::eof();
}

MemStreamBufBase::pos_type MemStreamBufBase::seekoff(off_type off, std::ios_base::seekdir way,
                                                     std::ios_base::openmode which) {
    const pos_type failed(off_type(-1));
    const bool in = (which & mode_ & std::ios_base::in) != 0;
    const bool out = (which & mode_ & std::ios_base::out) != 0;
    // A relative seek of both areas is refused, because their current positions may differ.
    if ((!in && !out) || (in && out && way == std::ios_base::cur))
        return failed;
    // Before the first write only position 0 exists, reached with offset 0 from the beginning or
    // the end.
    if (!pbase())
        return off == 0 && way != std::ios_base::cur ? pos_type(0) : failed;
    // The write position counts as the end, so targets run from 0 to it inclusive.
    const off_type written = pptr() - pbase();
    off_type base = 0;
    if (way == std::ios_base::cur)
        base = in ? gptr() - eback() : written;
    else if (way == std::ios_base::end)
        base = written;
    const off_type target = base + off;
    if (target < 0 || target > written)
        return failed;
    // Must come before Rebase, which moves pptr. With 5 units written, seeking both areas to 2
    // leaves units 2 to 4 readable; in the other order none would be.
    if (in && eback())
        setg(eback(), eback() + target, pptr());
    if (out)
        Rebase(pbase(), epptr() - pbase(), target);
    return pos_type(target);
}

MemStreamBufBase::pos_type MemStreamBufBase::seekpos(pos_type position, std::ios_base::openmode which) {
    return seekoff(off_type(position), std::ios_base::beg, which);
}

} // namespace ZEL
