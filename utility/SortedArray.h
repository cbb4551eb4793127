// A growable array of values kept in ascending order, each value at most once.
#pragma once

#include "utility/ArrayCtor.h"

#include <algorithm>
#include <functional>

namespace ZEL {

template <class T, int N, class Less = std::less<T>, class Equal = std::equal_to<T>>
class SortedArray : public CArrayCtor<T, N, 1> {
public:
    // Whether the value is in the array.
    bool Contains(const T& value) const {
        const T* end = this->data_ + this->count_;
        const T* at = std::lower_bound(static_cast<const T*>(this->data_), end, value, Less());
        return at != end && Equal()(*at, value);
    }

    // Puts the value in its place; false when it was there already.
    bool Insert(const T& value) {
        if (Contains(value)) {
            return false;
        }
        this->Add(value);
        T* begin = this->data_;
        T* last = begin + this->count_ - 1;
        T* at = std::upper_bound(begin, last, value, Less());
        std::rotate(at, last, last + 1);
        return true;
    }
};

} // namespace ZEL
