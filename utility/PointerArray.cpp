/*
 * Keeps untyped pointers in a new[] block in which count_ of the capacity_ slots are in use.
 * Methods that grow work out a capacity in 64 bits, pass it through CheckedCapacity and let
 * Realloc move the pointers. Methods that drop elements can first hand them to ReleaseRange, whose
 * body here is empty. Growing, and some shrinking, replaces the block, so a reference from
 * ElementAt must not be kept across such calls.
 */
#include "utility/PointerArray.h"

#include "utility/ArrayBytes.h"

#include <algorithm>
#include <cstring>

Array<void*>::Array(unsigned long capacity) : capacity_(capacity), data_(AllocateSlots(capacity)) {}

Array<void*>::~Array() {
    delete[] data_;
}

void** Array<void*>::AllocateSlots(unsigned long n) {
    ZEL::CheckedArrayBytes(n, sizeof(void*));
    // The slots are uninitialised; only those below count_ may be read.
    return new void*[n];
}

CArrayVoidP::CArrayVoidP(unsigned long capacity, unsigned long initialCount, unsigned long growBy,
                         bool doubling)
    : Array<void*>(capacity), growBy_(ZEL::EffectiveGrowBy(growBy)), doubling_(doubling) {
    SetCount(initialCount);
}

CArrayVoidP::~CArrayVoidP() = default;

void CArrayVoidP::Realloc(unsigned long n) {
    // Allocates and copies before anything is changed, so an exception from new leaves the array
    // as it was.
    void** slots = CopyData(n);
    if (n < count_) {
        ReleaseRange(n, count_);
        count_ = n;
    }
    delete[] data_;
    data_ = slots;
    capacity_ = n;
}

void CArrayVoidP::ReleaseRange(unsigned long, unsigned long) {}

void** CArrayVoidP::CopyData(unsigned long n) const {
    void** slots = AllocateSlots(n);
    std::memcpy(slots, data_, std::min(n, count_) * sizeof(void*));
    return slots;
}

void CArrayVoidP::Reserve(unsigned long n) {
    if (n <= capacity_) {
        return;
    }
    // Rounds up to the next multiple of growBy_, which must not be 0. With growBy_ 16, n = 20
    // gives 32, and an exact 32 gives 48.
    std::uint64_t capacity = (std::uint64_t(n) / growBy_ + 1) * growBy_;
    if (doubling_) {
        capacity = std::max<std::uint64_t>(capacity, 2ull * capacity_);
    }
    Realloc(ZEL::CheckedCapacity(capacity));
}

// Only raises the count, filling the new slots with null; a smaller n is ignored.
void CArrayVoidP::SetCount(unsigned long n) {
    if (n <= count_) {
        return;
    }
    Reserve(n);
    std::fill(data_ + count_, data_ + n, nullptr);
    count_ = n;
}

void CArrayVoidP::Resize(unsigned long n) {
    if (n > count_) {
        SetCount(n);
        return;
    }
    if (n == count_) {
        return;
    }
    unsigned long half = capacity_ / 2;
    // Halves the block at most once per call, and only when it is less than a quarter full. With
    // capacity 64 and growBy_ 16, n = 10 leaves 32, while n = 16 keeps 64.
    if (n < capacity_ / 4 && half >= growBy_) {
        void** slots = CopyData(half);
        // Runs while data_ is still the old block, since dropped pointers may lie beyond what the
        // smaller copy holds.
        ReleaseRange(n, count_);
        delete[] data_;
        data_ = slots;
        capacity_ = half;
    } else {
        ReleaseRange(n, count_);
    }
    count_ = n;
}

// Unlike Resize, this keeps the block at its size.
void CArrayVoidP::Truncate(unsigned long n) {
    if (n >= count_) {
        return;
    }
    ReleaseRange(n, count_);
    count_ = n;
}

// Even a read past the end extends the array. With count 3, capacity 8, growBy_ 16 and no
// doubling, i = 10 gives capacity 26 and count 11, with slots 3 to 10 null.
void*& CArrayVoidP::ElementAt(unsigned long i) {
    if (i >= count_) {
        if (i >= capacity_) {
            std::uint64_t capacity = std::uint64_t(i) + growBy_;
            if (doubling_) {
                capacity = std::max<std::uint64_t>(capacity, 2ull * capacity_);
            }
            Realloc(ZEL::CheckedCapacity(capacity));
        }
        std::fill(data_ + count_, data_ + i + 1, nullptr);
        count_ = i + 1;
    }
    return data_[i];
}

void CArrayVoidP::Grow() {
    std::uint64_t capacity =
        doubling_ ? std::max<std::uint64_t>(2ull * capacity_, growBy_) : std::uint64_t(capacity_) + growBy_;
    Realloc(ZEL::CheckedCapacity(capacity));
}

bool CArrayVoidP::InsertAt(unsigned long i, void* p) {
    // i equal to count_ is allowed and appends.
    if (i > count_) {
        return false;
    }
    if (count_ >= capacity_) {
        Grow();
    }
    std::memmove(data_ + i + 1, data_ + i, (count_ - i) * sizeof(void*));
    data_[i] = p;
    ++count_;
    return true;
}

bool CArrayVoidP::InsertFrom(unsigned long position, CArrayVoidP& source, unsigned long first,
                             unsigned long last, bool take) {
    if (position > count_ || first >= last || last > source.count_) {
        return false;
    }
    unsigned long n = last - first;
    std::uint64_t newCount = std::uint64_t(count_) + n;
    if (newCount > capacity_) {
        // Grows by growBy_ or to the exact need, whichever is more, without regard to doubling_:
        // count and capacity 10, growBy_ 4 and 2 new elements give 14.
        Realloc(ZEL::CheckedCapacity(std::max<std::uint64_t>(newCount, std::uint64_t(capacity_) + growBy_)));
    }
    std::memmove(data_ + position + n, data_ + position, (count_ - position) * sizeof(void*));
    std::memcpy(data_ + position, source.data_ + first, n * sizeof(void*));
    count_ += n;
    // Taken slots become null in source, whose count stays the same, so the pointers are no longer
    // held twice. The owns_ tested is this array's, not the source's.
    if (take && owns_) {
        std::fill(source.data_ + first, source.data_ + last, nullptr);
    }
    return true;
}

void CArrayVoidP::Append(const CArrayVoidP& other) {
    unsigned long n = other.count_;
    // Grows on an exact fit too: count 6, n 2, capacity 8 and growBy_ 4 give 14.
    if (std::uint64_t(count_) + n >= capacity_) {
        Realloc(ZEL::CheckedCapacity(std::uint64_t(capacity_) + growBy_ + n));
    }
    // other.data_ is read after Realloc, so an array appended to itself copies from its new block.
    std::memcpy(data_ + count_, other.data_, n * sizeof(void*));
    count_ += n;
}

bool CArrayVoidP::RemoveRange(unsigned long first, unsigned long last, bool release) {
    // An end past the count is cut: with 5 elements, 3 to 9 removes slots 3 and 4.
    last = std::min(last, count_);
    if (first >= last) {
        return false;
    }
    if (owns_ && release) {
        // Must precede the memmove, which overwrites these slots.
        ReleaseRange(first, last);
    }
    std::memmove(data_ + first, data_ + last, (count_ - last) * sizeof(void*));
    count_ -= last - first;
    return true;
}

bool CArrayVoidP::Remove(void* p) {
    // Removes the first match only; later duplicates stay.
    long i = IndexOf(p);
    if (i < 0) {
        return false;
    }
    RemoveRange(static_cast<unsigned long>(i), static_cast<unsigned long>(i) + 1, owns_);
    return true;
}

long CArrayVoidP::IndexOf(const void* p) const {
    for (unsigned long i = 0; i < count_; ++i) {
        if (data_[i] == p) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

unsigned long CArrayVoidP::CountNonNull() const {
    return static_cast<unsigned long>(
        std::count_if(data_, data_ + count_, [](void* p) { return p != nullptr; }));
}

unsigned long CArrayVoidP::TrimNullTail() {
    unsigned long kept = count_;
    while (kept > 0 && data_[kept - 1] == nullptr) {
        --kept;
    }
    Resize(kept);
    // Answers the index of the last element kept: a, null, b, null, null leaves count 3 and gives
    // 2. The answer 0 means either one element or none.
    return kept > 0 ? kept - 1 : 0;
}

bool CArrayVoidP::operator==(const CArrayVoidP& other) const {
    // Compares the addresses, not what they point to.
    return count_ == other.count_ && std::equal(data_, data_ + count_, other.data_);
}
