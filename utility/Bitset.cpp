/*
 * Implements the set operations on a body of stored words plus a fill word, which has to be 0 or
 * all ones because whole words are compared with it. Most changes happen in place, but growth and
 * assignment build a new body and swap it in through Exchange. Pointers from Words and references
 * from WordRef are therefore stale after a growth. A body held elsewhere through Interface sees
 * the changes made in place until the set replaces it.
 */
#include "utility/Bitset.h"

#include <algorithm>

namespace ZEL {

namespace {
constexpr unsigned AllOnes = 0xFFFFFFFFu;

// Takes the reference that the set owns; Exchange and the destructor give it back.
BitsetRep* NewReferenced(BitsetRep* body) {
    body->AddRef();
    return body;
}

// Position of the highest set bit of a non-zero word, by halving.
unsigned HighestBit(unsigned word) {
    unsigned bit = 0;
    // Each mask picks the positions whose number contains that step. Narrowing the word drops the
    // lower candidates, so they cannot count in later steps. For 0x500 the steps 8 and 2 apply,
    // giving 10.
    if (word & 0xFFFF0000u) {
        bit += 16;
        word &= 0xFFFF0000u;
    }
    if (word & 0xFF00FF00u) {
        bit += 8;
        word &= 0xFF00FF00u;
    }
    if (word & 0xF0F0F0F0u) {
        bit += 4;
        word &= 0xF0F0F0F0u;
    }
    if (word & 0xCCCCCCCCu) {
        bit += 2;
        word &= 0xCCCCCCCCu;
    }
    if (word & 0xAAAAAAAAu)
        bit += 1;
    return bit;
}

// Position of the lowest set bit of a non-zero word, by halving.
unsigned LowestBit(unsigned word) {
    // Isolates the lowest set bit, so each mask below tests a single position. 0x500 becomes
    // 0x100, and 31 - 16 - 4 - 2 - 1 gives 8.
    word &= 0u - word;
    unsigned bit = 31;
    if (word & 0x0000FFFFu)
        bit -= 16;
    if (word & 0x00FF00FFu)
        bit -= 8;
    if (word & 0x0F0F0F0Fu)
        bit -= 4;
    if (word & 0x33333333u)
        bit -= 2;
    if (word & 0x55555555u)
        bit -= 1;
    return bit;
}
} // namespace

Bitset::Bitset() : body_(NewReferenced(BitsetRep::Create(BitsetRep::MinWords, 0))) {}

Bitset::Bitset(const Bitset& other)
    : body_(NewReferenced(BitsetRep::Create(other.WordCount(), *other.body_))) {}

Bitset& Bitset::operator=(const Bitset& other) {
    // The copy is complete before the old body is released, so self-assignment works and a failed
    // allocation leaves the set unchanged.
    Exchange(NewReferenced(BitsetRep::Create(other.WordCount(), *other.body_)));
    return *this;
}

Bitset::~Bitset() {
    body_->Release();
    body_ = nullptr;
}

void Bitset::Exchange(BitsetRep* body) {
    BitsetRep* old = body_;
    body_ = body;
    old->Release();
}

unsigned& Bitset::WordRef(unsigned i) {
    // The 64-bit sum keeps the largest index from wrapping to a count of 0.
    if (i >= WordCount())
        Exchange(NewReferenced(BitsetRep::Create(i + 1ull, *body_)));
    return body_->Words()[i];
}

bool Bitset::Test(unsigned bit) const {
    unsigned i = WordIndex(bit);
    if (i >= WordCount())
        return Fill();
    return (Words()[i] >> (bit % 32)) & 1u;
}

void Bitset::Set(unsigned bit, bool value) {
    // Without this test, a change that has no effect would still grow the set. Where the value
    // differs from the fill, bit 100 grows a two-word set to four words.
    if (WordIndex(bit) >= WordCount() && value == Fill())
        return;
    unsigned& word = WordRef(WordIndex(bit));
    if (value)
        word |= 1u << (bit % 32);
    else
        word &= ~(1u << (bit % 32));
}

void Bitset::AssignRange(unsigned begin, unsigned end, bool value) {
    if (begin >= end)
        return;
    const unsigned first = WordIndex(begin);
    const unsigned last = WordIndex(end - 1);
    // Grow before taking the pointer, since growth replaces the body.
    WordRef(last);
    unsigned* words = body_->Words();
    for (unsigned i = first; i <= last; ++i) {
        // Only the end words get partial masks. Bits 5 to 69 (end 70) use 0xFFFFFFE0, a full word
        // and 0x3F. Taking end - 1 before the remainder makes an end of 64 give 32 rather than 0.
        const unsigned mask = Mask(i == first ? begin % 32 : 0, i == last ? (end - 1) % 32 + 1 : 32);
        words[i] = value ? words[i] | mask : words[i] & ~mask;
    }
}

void Bitset::SetRange(unsigned begin, unsigned end) {
    // Bits past the stored words are already set by the fill. If begin lies there too, the range
    // becomes empty and AssignRange returns.
    if (Fill())
        end = static_cast<unsigned>(std::min<unsigned long long>(end, 32ull * WordCount()));
    AssignRange(begin, end, true);
}

void Bitset::ClearRange(unsigned begin, unsigned end) {
    AssignRange(begin, end, false);
}

void Bitset::SetAll() {
    std::fill_n(body_->Words(), WordCount(), AllOnes);
    body_->SetFillWord(AllOnes);
}

void Bitset::ClearAll() {
    std::fill_n(body_->Words(), WordCount(), 0u);
    body_->SetFillWord(0);
}

void Bitset::AssignWord(unsigned value) {
    ClearAll();
    // Word 0 exists because a body is never allocated with fewer than MinWords words.
    body_->Words()[0] = value;
}

void Bitset::SetFill(bool fill) {
    // The stored words keep their values; only the bits beyond them change.
    body_->SetFillWord(fill ? AllOnes : 0);
}

void Bitset::Invert() {
    unsigned* words = body_->Words();
    for (unsigned i = 0; i < WordCount(); ++i)
        words[i] = ~words[i];
    body_->SetFillWord(~body_->FillWord());
}

bool Bitset::IsFull() const {
    return Fill() && std::all_of(Words(), Words() + WordCount(), [](unsigned w) { return w == AllOnes; });
}

long long Bitset::BitLength() const {
    if (Fill())
        return -1;
    for (unsigned i = WordCount(); i-- > 0;) {
        // With bit 40 as the highest, word 1 is reached and the result is 32 + 8 + 1 = 41.
        if (Words()[i])
            return 32ll * i + HighestBit(Words()[i]) + 1;
    }
    return 0;
}

long long Bitset::FirstSetBit() const {
    for (unsigned i = 0; i < WordCount(); ++i) {
        if (Words()[i])
            return 32ll * i + LowestBit(Words()[i]);
    }
    return Fill() ? 32ll * WordCount() : -1;
}

long long Bitset::TakeFirstSetBit() {
    long long bit = FirstSetBit();
    // Taking a bit that only the fill supplies grows the set: with two zero words and the fill
    // set, 64 is taken, a third word 0xFFFFFFFE is stored, and the next call gives 65.
    if (bit >= 0)
        Set(static_cast<unsigned>(bit), false);
    return bit;
}

bool Bitset::operator==(const Bitset& other) const {
    // Different fills differ at infinitely many positions, whatever the stored words are.
    if (Fill() != other.Fill())
        return false;
    const Bitset& shorter = WordCount() <= other.WordCount() ? *this : other;
    const Bitset& longer = &shorter == this ? other : *this;
    unsigned common = shorter.WordCount();
    if (!std::equal(shorter.Words(), shorter.Words() + common, longer.Words()))
        return false;
    // Sets are equal by value, not by stored size: the extra words of the longer one must match
    // the fill.
    unsigned fill = shorter.body_->FillWord();
    return std::all_of(longer.Words() + common, longer.Words() + longer.WordCount(),
                       [fill](unsigned w) { return w == fill; });
}

// Word by word, each set extended beyond its stored words by its fill word. Words of the longer other
// set are stored here only up to the last one whose result differs from the new fill word.
template <class Op> void Bitset::Combine(const Bitset& other, Op op) {
    unsigned ownFill = body_->FillWord();
    unsigned otherFill = other.body_->FillWord();
    // The operations are bitwise, so two fills of 0 or all ones again give one of these.
    unsigned newFill = op(ownFill, otherFill) ? AllOnes : 0;
    unsigned own = WordCount();
    unsigned theirs = other.WordCount();
    unsigned common = std::min(own, theirs);
    for (unsigned i = 0; i < common; ++i)
        body_->Words()[i] = op(body_->Words()[i], other.Words()[i]);
    if (theirs > own) {
        unsigned top = theirs;
        // Trailing results equal to the new fill need no storage. OR-ing the words 0, 0, 1, 0 into
        // an empty two-word set grows it to three words, not four.
        while (top > own && op(ownFill, other.Words()[top - 1]) == newFill)
            --top;
        if (top > own) {
            WordRef(top - 1);
            for (unsigned i = own; i < top; ++i)
                body_->Words()[i] = op(ownFill, other.Words()[i]);
        }
    } else {
        for (unsigned i = theirs; i < own; ++i)
            body_->Words()[i] = op(body_->Words()[i], otherFill);
    }
    body_->SetFillWord(newFill);
}

Bitset& Bitset::operator|=(const Bitset& other) {
    Combine(other, [](unsigned a, unsigned b) { return a | b; });
    return *this;
}

Bitset& Bitset::operator&=(const Bitset& other) {
    Combine(other, [](unsigned a, unsigned b) { return a & b; });
    return *this;
}

Bitset& Bitset::operator^=(const Bitset& other) {
    Combine(other, [](unsigned a, unsigned b) { return a ^ b; });
    return *this;
}

} // namespace ZEL
