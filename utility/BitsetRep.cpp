/*
 * Creates bodies whose object and words share one memory block, so a body cannot grow in place and
 * a larger one is made by copying. Create leaves taking the first reference to its caller, as
 * Clone does here.
 */
#include "utility/BitsetRep.h"

#include <algorithm>
#include <new>

namespace ZEL {

BitsetRep* BitsetRep::Allocate(unsigned long long count, unsigned fill) {
    count = std::max<unsigned long long>(count, MinWords);
    // A larger count would be cut off by the cast to 32 bits below.
    if (count > 0xFFFFFFFFull)
        throw std::bad_alloc();
    void* block = ::operator new(sizeof(BitsetRep) + count * sizeof(unsigned));
    return new (block) BitsetRep(static_cast<unsigned>(count), fill);
}

BitsetRep* BitsetRep::Create(unsigned long long count, unsigned fill) {
    BitsetRep* body = Allocate(count, fill);
    std::fill_n(body->Words(), body->count_, fill);
    return body;
}

BitsetRep* BitsetRep::Create(unsigned long long count, const BitsetRep& source) {
    BitsetRep* body = Allocate(count, source.fill_);
    // Extending two words to four copies two and gives the others the source's fill; a smaller
    // count drops the upper words.
    unsigned kept = std::min(body->count_, source.count_);
    std::copy_n(source.Words(), kept, body->Words());
    std::fill(body->Words() + kept, body->Words() + body->count_, source.fill_);
    return body;
}

HRESULT BitsetRep::Destroy() {
    // Refuses while references are still held.
    if (RefCount() != 0)
        return E_FAIL;
    delete this;
    return S_OK;
}

HRESULT BitsetRep::GetWordCount(ULONG* count) {
    if (!count)
        return E_POINTER;
    *count = count_;
    return S_OK;
}

HRESULT BitsetRep::GetWords(ULONG count, ULONG* words, ULONG* fill) {
    if ((count > 0 && !words) || !fill)
        return E_POINTER;
    // Entries of the caller's array past the stored words stay unwritten; their value is the fill.
    // S_FALSE reports that the array was too short for all stored words.
    std::copy_n(Words(), std::min<ULONG>(count, count_), words);
    *fill = fill_;
    return count < count_ ? S_FALSE : S_OK;
}

HRESULT BitsetRep::Clone(IZELBitset** copy) {
    if (!copy)
        return E_POINTER;
    try {
        BitsetRep* body = Create(count_, *this);
        // The caller receives the copy with one reference and has to release it.
        body->AddRef();
        *copy = body;
        return S_OK;
    } catch (const std::bad_alloc&) {
        *copy = nullptr;
        return E_OUTOFMEMORY;
    }
}

} // namespace ZEL
