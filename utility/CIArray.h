// An owning array of pointers to objects: removing entries deletes them, and so does the array's end.
#pragma once

#include "utility/PointerArray.h"

template <class T> class CIArray : public CArrayVoidP {
public:
    CIArray(unsigned long capacity, unsigned long growBy, bool doubling)
        : CArrayVoidP(capacity, 0, growBy, doubling) {}
    ~CIArray() override {
        ReleaseRange(0, count_);
        count_ = 0;
    }

    void ReleaseRange(unsigned long first, unsigned long last) override {
        for (unsigned long i = last; i > first; --i) {
            delete static_cast<T*>(data_[i - 1]);
            data_[i - 1] = nullptr;
        }
    }

    T* GetAt(unsigned long i) const { return static_cast<T*>(data_[i]); }
    // Appends an entry that the array then owns.
    void AppendEntry(T* entry) { InsertAt(count_, entry); }
};

// A position in a CIArray: the current entry and the end.
template <class T> struct CIArrayIterator {
    unsigned long current = 0;
    unsigned long end = 0;
};
