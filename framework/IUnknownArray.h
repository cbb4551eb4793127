// Arrays of owned interface references: each non-null entry holds one reference, dropped when it leaves.
#pragma once

#include "utility/PointerArray.h"

#include <unknwn.h>

class IUnknownArray : public CArrayVoidP {
public:
    IUnknownArray();
    IUnknownArray(const IUnknownArray& other);
    IUnknownArray& operator=(const IUnknownArray&) = delete;
    ~IUnknownArray() override;

    void ReleaseRange(unsigned long first, unsigned long last) override;

    // Adds a reference to each non-null entry of other, then appends them all.
    void AppendAll(const IUnknownArray& other);
    // As CArrayVoidP::InsertFrom; without take, both arrays then hold a reference to each inserted entry.
    bool InsertFrom(unsigned long position, IUnknownArray& source, unsigned long first, unsigned long last,
                    bool take);
    // With p null: the number of non-null entries. Else releases and nulls every entry equal to p and
    // answers the number of the other non-null entries.
    unsigned long ReleaseAll(IUnknown* p, bool* found);
    void RemoveAt(unsigned long i);
};

template <class T> class InterfaceArrayBase : public IUnknownArray {
public:
    T* GetAt(unsigned long i) const { return static_cast<T*>((*this)[i]); }
    T*& ElementAt(unsigned long i) { return reinterpret_cast<T*&>(IUnknownArray::ElementAt(i)); }
};

template <class T> class InterfaceArray : public InterfaceArrayBase<T> {};
