/*
 * Adds reference counting to an array of untyped pointers: the base class stores and moves the
 * pointers, and the code here takes or drops one reference for each non-null entry. Null entries
 * are allowed and skipped.
 */
#include "framework/IUnknownArray.h"

#include <cstring>

IUnknownArray::IUnknownArray() : CArrayVoidP(8, 0, 8, true) {}

IUnknownArray::IUnknownArray(const IUnknownArray& other) : CArrayVoidP(other.capacity_, 0, 8, true) {
    std::memcpy(data_, other.data_, other.count_ * sizeof(void*));
    count_ = other.count_;
    for (unsigned long i = 0; i < count_; ++i) {
        if (data_[i] != nullptr) {
            static_cast<IUnknown*>(data_[i])->AddRef();
        }
    }
}

IUnknownArray::~IUnknownArray() {
    // Called here because a virtual call from the base destructor would no longer reach this
    // class's ReleaseRange.
    ReleaseRange(0, count_);
    count_ = 0;
}

void IUnknownArray::ReleaseRange(unsigned long first, unsigned long last) {
    // Counts one above the slot, as an unsigned index cannot fall below 0: for first 0 and last 3
    // the slots are 2, 1, 0.
    for (unsigned long i = last; i > first; --i) {
        if (auto* entry = static_cast<IUnknown*>(data_[i - 1])) {
            // Nulled before the Release, so code that runs during it does not find the dropped
            // pointer here.
            data_[i - 1] = nullptr;
            entry->Release();
        }
    }
}

void IUnknownArray::AppendAll(const IUnknownArray& other) {
    for (unsigned long i = 0; i < other.count_; ++i) {
        if (other.data_[i] != nullptr) {
            static_cast<IUnknown*>(other.data_[i])->AddRef();
        }
    }
    Append(other);
}

bool IUnknownArray::InsertFrom(unsigned long position, IUnknownArray& source, unsigned long first,
                               unsigned long last, bool take) {
    if (!CArrayVoidP::InsertFrom(position, source, first, last, take)) {
        return false;
    }
    if (!take) {
        // Position 2 with first 1 and last 4 covers the three new slots 2, 3 and 4.
        for (unsigned long i = position; i < position + (last - first); ++i) {
            if (data_[i] != nullptr) {
                static_cast<IUnknown*>(data_[i])->AddRef();
            }
        }
    }
    return true;
}

unsigned long IUnknownArray::ReleaseAll(IUnknown* p, bool* found) {
    if (p == nullptr) {
        return CountNonNull();
    }
    unsigned long others = 0;
    for (unsigned long i = count_; i > 0; --i) {
        void*& slot = data_[i - 1];
        if (slot == p) {
            // The slot stays in the array as null and count_ does not shrink. For {p, q, null, p}
            // p is released twice and the answer is 1.
            slot = nullptr;
            p->Release();
            if (found != nullptr) {
                *found = true;
            }
        } else if (slot != nullptr) {
            ++others;
        }
    }
    return others;
}

void IUnknownArray::RemoveAt(unsigned long i) {
    if (i >= count_) {
        return;
    }
    if (auto* entry = static_cast<IUnknown*>(data_[i])) {
        entry->Release();
    }
    std::memmove(data_ + i, data_ + i + 1, (count_ - i - 1) * sizeof(void*));
    --count_;
}
