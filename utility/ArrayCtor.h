// The growable array of values: elements live by value in one buffer that doubles as it fills.
#pragma once

#include "utility/ArrayBytes.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

template <class T> class CArrayCtorBase {
public:
    CArrayCtorBase(const CArrayCtorBase&) = delete;
    CArrayCtorBase& operator=(const CArrayCtorBase&) = delete;

    // Gives the buffer room for n elements; the count does not change (n below the count counts as the
    // count).
    virtual void Reallocate(unsigned long n) = 0;

    // Grows a full array to the larger of twice its capacity and its growth step.
    void Grow() {
        Reallocate(
            ZEL::CheckedCapacity(std::max<std::uint64_t>(2ull * capacity_, ZEL::EffectiveGrowBy(growBy_))));
    }

    unsigned long GetCapacity() const { return capacity_; }
    unsigned long GetGrowBy() const { return growBy_; }
    T* GetData() { return data_; }
    const T* GetData() const { return data_; }
    T& operator[](unsigned long i) { return data_[i]; }
    const T& operator[](unsigned long i) const { return data_[i]; }

protected:
    explicit CArrayCtorBase(unsigned long growBy) : data_(Allocate(0)), growBy_(growBy) {}
    ~CArrayCtorBase() {
        DestroyElements();
        ::operator delete(data_);
    }

    static T* Allocate(unsigned long n) {
        return static_cast<T*>(::operator new(ZEL::CheckedArrayBytes(n, sizeof(T))));
    }

    // A new buffer of n elements (n >= count) holding copies of the elements in use.
    T* CopyData(unsigned long n) const {
        T* copy = Allocate(std::max(n, count_));
        if constexpr (std::is_trivially_copyable_v<T>) {
            std::memcpy(static_cast<void*>(copy), data_, count_ * sizeof(T));
        } else {
            try {
                std::uninitialized_copy(data_, data_ + count_, copy);
            } catch (...) {
                ::operator delete(copy);
                throw;
            }
        }
        return copy;
    }

    // Replaces the buffer by one of n elements (at least the count) holding the elements in use.
    void ReplaceBuffer(unsigned long n) {
        n = std::max(n, count_);
        T* copy = CopyData(n);
        unsigned long kept = count_;
        DestroyElements();
        ::operator delete(data_);
        data_ = copy;
        capacity_ = n;
        count_ = kept;
    }

    void DestroyElements() {
        if constexpr (!std::is_trivially_destructible_v<T>) {
            while (count_ > 0) {
                data_[--count_].~T();
            }
        }
        count_ = 0;
    }

    T* data_;
    unsigned long capacity_ = 0;
    unsigned long count_ = 0;
    unsigned long growBy_;
};

template <class T, int, int> class CArrayCtor : public CArrayCtorBase<T> {
public:
    explicit CArrayCtor(unsigned long growBy = 8) : CArrayCtorBase<T>(growBy) {}

    void Reallocate(unsigned long n) override { this->ReplaceBuffer(n); }

    void Add(const T& value) {
        if (this->count_ >= this->capacity_) {
            T copy(value); // the value may live in the buffer that is about to move
            this->Grow();
            new (this->data_ + this->count_) T(std::move(copy));
        } else {
            new (this->data_ + this->count_) T(value);
        }
        ++this->count_;
    }

    unsigned long GetCount() const { return this->count_; }

    // Empties the array; the buffer and its capacity stay, so refilling up to it allocates nothing.
    void RemoveAll() { this->DestroyElements(); }
};
