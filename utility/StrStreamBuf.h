// A stream buffer over an array of characters: the caller's fixed array, a read-only array, or an array
// that the buffer allocates and grows itself.
//
// Positions and sizes are counted in characters (16-bit units for wchar_t).
#pragma once

#include <climits>
#include <cstring>
#include <cwchar>
#include <ios>
#include <streambuf>

namespace ZEL {

template <class CharT, class Traits = std::char_traits<CharT>>
class basic_strstreambuf : public std::basic_streambuf<CharT, Traits> {
public:
    using int_type = typename Traits::int_type;
    using pos_type = typename Traits::pos_type;
    using off_type = typename Traits::off_type;

    // A growing array of the buffer's own; minSize above 32 sets the first allocation.
    explicit basic_strstreambuf(std::streamsize minSize = 0) : minSize_(minSize > 32 ? minSize : 32) {
        mode_ = Dynamic;
    }
    // A growing array taken from and given back to the caller's allocation functions (null: the heap).
    basic_strstreambuf(void* (*alloc)(std::size_t), void (*release)(void*)) : alloc_(alloc), free_(release) {
        mode_ = Dynamic;
    }
    // The caller's array of n characters (0: up to its NUL, negative: unbounded); writing starts at
    // putStart, which is clamped to the array, and is not possible when putStart is null.
    basic_strstreambuf(CharT* buffer, std::streamsize n, CharT* putStart = nullptr) {
        Attach(buffer, n, putStart);
    }
    // A read-only array.
    basic_strstreambuf(const CharT* buffer, std::streamsize n) {
        Attach(const_cast<CharT*>(buffer), n, nullptr);
        mode_ = Constant;
    }
    ~basic_strstreambuf() override {
        if ((mode_ & Allocated) && !(mode_ & Frozen))
            Free(block_);
    }
    basic_strstreambuf(const basic_strstreambuf&) = delete;
    basic_strstreambuf& operator=(const basic_strstreambuf&) = delete;

    // A frozen growing array is neither grown nor freed by the buffer.
    void freeze(bool frozen = true) {
        if (mode_ & Dynamic)
            mode_ = frozen ? (mode_ | Frozen) : (mode_ & ~Frozen);
    }
    // The start of the array; freezes a growing one, which the caller then owns.
    CharT* str() {
        freeze();
        return this->eback();
    }
    // Characters written so far.
    int pcount() const { return this->pptr() ? static_cast<int>(this->pptr() - this->pbase()) : 0; }

protected:
    int_type overflow(int_type c = Traits::eof()) override {
        if (Traits::eq_int_type(c, Traits::eof()))
            return Traits::not_eof(c);
        if (this->pptr() == this->epptr() && !Grow())
            return Traits::eof();
        *this->pptr() = Traits::to_char_type(c);
        this->pbump(1);
        return c;
    }

    int_type underflow() override {
        if (!this->gptr())
            return Traits::eof();
        if (this->gptr() == this->egptr()) {
            // What was written beyond the read area becomes readable.
            if (!this->pptr() || this->pptr() <= this->egptr())
                return Traits::eof();
            this->setg(this->eback(), this->gptr(), this->pptr());
        }
        return Traits::to_int_type(*this->gptr());
    }

    int_type pbackfail(int_type c = Traits::eof()) override {
        if (!this->gptr() || this->gptr() == this->eback())
            return Traits::eof();
        if (Traits::eq_int_type(c, Traits::eof())) {
            this->gbump(-1);
            return Traits::not_eof(c);
        }
        if (Traits::eq(Traits::to_char_type(c), this->gptr()[-1])) {
            this->gbump(-1);
            return c;
        }
        if (mode_ & Constant)
            return Traits::eof();
        this->gbump(-1);
        *this->gptr() = Traits::to_char_type(c);
        return c;
    }

    pos_type seekoff(off_type off, std::ios_base::seekdir way, std::ios_base::openmode which) override {
        const bool in = (which & std::ios_base::in) != 0;
        const bool out = (which & std::ios_base::out) != 0;
        if ((!in && !out) || (in && out && way == std::ios_base::cur))
            return Fail();
        if ((in && !this->gptr()) || (out && !this->pptr()))
            return Fail();
        CharT* high = SeekHigh();
        const off_type read = in ? Target(this->eback(), this->gptr(), high, off, way) : 0;
        const off_type write = out ? Target(this->pbase(), this->pptr(), high, off, way) : 0;
        if (read < 0 || write < 0)
            return Fail();
        if (in)
            this->setg(this->eback(), this->eback() + read, high > this->egptr() ? high : this->egptr());
        if (out) {
            this->setp(this->pbase(), this->epptr());
            this->pbump(static_cast<int>(write));
        }
        return pos_type(in ? read : write);
    }

    pos_type seekpos(pos_type position, std::ios_base::openmode which) override {
        return seekoff(off_type(position), std::ios_base::beg, which);
    }

private:
    enum : unsigned { Allocated = 1, Constant = 2, Dynamic = 4, Frozen = 8 };

    static pos_type Fail() { return pos_type(off_type(-1)); }

    void Attach(CharT* buffer, std::streamsize n, CharT* putStart) {
        std::streamsize size = n > 0    ? n
                               : n == 0 ? static_cast<std::streamsize>(Traits::length(buffer))
                                        : INT_MAX;
        CharT* end = buffer + size;
        if (!putStart) {
            this->setg(buffer, buffer, end);
            return;
        }
        if (putStart < buffer)
            putStart = buffer;
        if (putStart > end)
            putStart = end;
        this->setg(buffer, buffer, putStart);
        this->setp(putStart, end);
        high_ = putStart;
    }

    // The end of everything that was ever written or could be read.
    CharT* SeekHigh() {
        if (this->pptr() && this->pptr() > high_)
            high_ = this->pptr();
        return high_ > this->egptr() ? high_ : this->egptr();
    }

    // The offset from begin that a seek asks for, or -1 when it lies outside what was written.
    static off_type Target(CharT* begin, CharT* next, CharT* high, off_type off, std::ios_base::seekdir way) {
        off_type base = way == std::ios_base::beg   ? 0
                        : way == std::ios_base::cur ? next - begin
                                                    : high - begin;
        const off_type target = base + off;
        return target < 0 || target > high - begin ? off_type(-1) : target;
    }

    bool Grow() {
        if (!(mode_ & Dynamic) || (mode_ & (Constant | Frozen)))
            return false;
        const std::streamsize oldSize = blockSize_;
        std::streamsize increment = oldSize / 2 > minSize_ ? oldSize / 2 : minSize_;
        minSize_ = 32;
        while (increment > 0 && oldSize > INT_MAX - increment)
            increment /= 2;
        if (increment <= 0)
            return false;
        const std::streamsize newSize = oldSize + increment;
        CharT* block = Allocate(static_cast<std::size_t>(newSize));
        if (!block)
            return false;
        if (oldSize)
            Traits::copy(block, block_, static_cast<std::size_t>(oldSize));
        const off_type put = this->pptr() ? this->pptr() - block_ : 0;
        const off_type read = this->gptr() ? this->gptr() - block_ : 0;
        const off_type readEnd = this->egptr() ? this->egptr() - block_ : 0;
        const off_type high = high_ ? high_ - block_ : 0;
        if (mode_ & Allocated)
            Free(block_);
        block_ = block;
        blockSize_ = newSize;
        mode_ |= Allocated;
        this->setg(block, block + read, block + readEnd);
        this->setp(block, block + newSize);
        this->pbump(static_cast<int>(put));
        high_ = block + high;
        return true;
    }

    CharT* Allocate(std::size_t count) {
        if (alloc_)
            return static_cast<CharT*>(alloc_(count * sizeof(CharT)));
        return new (std::nothrow) CharT[count];
    }
    void Free(CharT* block) {
        if (free_)
            free_(block);
        else if (!alloc_)
            delete[] block;
    }

    std::streamsize minSize_ = 32;
    void* (*alloc_)(std::size_t) = nullptr;
    void (*free_)(void*) = nullptr;
    CharT* block_ = nullptr;
    std::streamsize blockSize_ = 0;
    CharT* high_ = nullptr;
    unsigned mode_ = 0;
};

} // namespace ZEL
