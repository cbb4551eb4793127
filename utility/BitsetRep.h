// The body of ZEL::Bitset: one block holding the header and the stored 32-bit words.
//
// Every bit at position 32 x WordCount() and above has the value of the fill word (0 or all ones).
// A body never changes its word count; a set that grows gets a larger copy.
#pragma once

#include "utility/IZELBitset.h"
#include "utility/SimpleUnknown.h"

namespace ZEL {

class BitsetRep : public SimpleUnknownImp1<IZELBitset, 0> {
public:
    // Every body holds at least this many words.
    static constexpr unsigned MinWords = 2;

    // count words (at least MinWords), each holding fill; the count starts at 0.
    static BitsetRep* Create(unsigned long long count, unsigned fill);
    // A copy of source with count words (at least MinWords): words past the source's hold its fill word.
    static BitsetRep* Create(unsigned long long count, const BitsetRep& source);

    unsigned WordCount() const { return count_; }
    unsigned FillWord() const { return fill_; }
    void SetFillWord(unsigned fill) { fill_ = fill; }
    unsigned* Words() { return reinterpret_cast<unsigned*>(this + 1); }
    const unsigned* Words() const { return reinterpret_cast<const unsigned*>(this + 1); }

    LONG STDMETHODCALLTYPE Kind() override { return 1; }
    HRESULT STDMETHODCALLTYPE Destroy() override;
    HRESULT STDMETHODCALLTYPE GetWordCount(ULONG* count) override;
    HRESULT STDMETHODCALLTYPE GetWords(ULONG count, ULONG* words, ULONG* fill) override;
    HRESULT STDMETHODCALLTYPE Clone(IZELBitset** copy) override;

    // The block comes from Create and is given back whole.
    static void operator delete(void* block) { ::operator delete(block); }

private:
    BitsetRep(unsigned count, unsigned fill) : count_(count), fill_(fill) {}
    static BitsetRep* Allocate(unsigned long long count, unsigned fill);

    unsigned count_;
    unsigned fill_;
};

} // namespace ZEL
