// ZEL::Bitset: a set of bits of unbounded size, held as stored 32-bit words and a fill word that gives the
// value of every bit beyond them (so "every position from 5 on" is a finite object).
//
// Bit i is bit (i mod 32) of word i / 32. Copies are deep; the body is a COM object (IZELBitset) so that it
// can be handed across interfaces.
#pragma once

#include "utility/BitsetRep.h"

namespace ZEL {

class BinIStream;
class BinOStream;

class Bitset {
public:
    // The most words a stored record may carry.
    static constexpr unsigned MaxRecordWords = 1u << 20;

    // Two words of 0, fill 0.
    Bitset();
    Bitset(const Bitset& other);
    Bitset& operator=(const Bitset& other);
    ~Bitset();

    unsigned WordCount() const { return body_->WordCount(); }
    const unsigned* Words() const { return body_->Words(); }
    // Word i, growing the set first when it lies beyond the stored words (new words hold the fill word).
    unsigned& WordRef(unsigned i);
    static unsigned WordIndex(unsigned bit) { return bit / 32; }
    // Bits lo to hi - 1 set, for 0 <= lo < hi <= 32.
    static unsigned Mask(unsigned lo, unsigned hi) {
        return (0xFFFFFFFFu >> (32 - hi)) & (0xFFFFFFFFu << lo);
    }

    bool Test(unsigned bit) const;
    // A bit beyond the stored words that already has the value leaves the set as it is.
    void Set(unsigned bit, bool value = true);
    // Sets bits begin to end - 1, in whole words; as with Set, bits beyond the stored words that the fill
    // already sets leave the set as it is.
    void SetRange(unsigned begin, unsigned end);
    // Clears bits begin to end - 1.
    void ClearRange(unsigned begin, unsigned end);
    void SetAll();
    void ClearAll();
    // Only bits 0 to 31, from value.
    void AssignWord(unsigned value);
    void SetFill(bool fill);
    bool Fill() const { return body_->FillWord() != 0; }
    void Invert();
    bool IsFull() const;
    // One more than the highest set bit, 0 for no bit, -1 when infinitely many bits are set.
    long long BitLength() const;
    // The lowest set bit; 32 x WordCount() when only fill bits are set, -1 when no bit is set.
    long long FirstSetBit() const;
    // FirstSetBit, and that bit cleared.
    long long TakeFirstSetBit();

    bool operator==(const Bitset& other) const;
    bool operator!=(const Bitset& other) const { return !(*this == other); }
    Bitset& operator|=(const Bitset& other);
    Bitset& operator&=(const Bitset& other);
    Bitset& operator^=(const Bitset& other);

    // The bit-set record. Read throws XZEL for a record of a newer version or with a bad word count;
    // both answer E_FAIL when the stream fails.
    HRESULT Read(BinIStream& in);
    HRESULT Write(BinOStream& out) const;

    // The body, without a reference for the caller.
    IZELBitset* Interface() const { return body_; }

private:
    // Takes over a body that already carries the set's reference.
    void Exchange(BitsetRep* body);
    // Gives bits begin to end - 1 the value, growing the stored words to the word of bit end - 1.
    void AssignRange(unsigned begin, unsigned end, bool value);
    template <class Op> void Combine(const Bitset& other, Op op);

    BitsetRep* body_;
};

} // namespace ZEL
