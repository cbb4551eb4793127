// Arrays of pointers: a plain buffer of slots, and the growable array with insertion and removal on it.
#pragma once

template <class T> class Array;

// A buffer of pointer slots, allocated with the array.
template <> class Array<void*> {
public:
    explicit Array(unsigned long capacity);
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;

    unsigned long GetCapacity() const { return capacity_; }

protected:
    ~Array();
    static void** AllocateSlots(unsigned long n);

    unsigned long capacity_;
    void** data_;
};

// A growable array of pointers. Whether removal also releases the entries is up to the derived arrays:
// this one only forgets them.
class CArrayVoidP : public Array<void*> {
public:
    CArrayVoidP(unsigned long capacity, unsigned long initialCount, unsigned long growBy, bool doubling);
    virtual ~CArrayVoidP();

    // A buffer of n slots holding the first min(n, count) entries; entries beyond it are released.
    virtual void Realloc(unsigned long n);
    // Releases the entries first .. last-1 (nothing here).
    virtual void ReleaseRange(unsigned long first, unsigned long last);

    unsigned long GetCount() const { return count_; }
    unsigned long GetGrowBy() const { return growBy_; }
    bool IsDoubling() const { return doubling_; }
    bool Owns() const { return owns_; }
    void* operator[](unsigned long i) const { return data_[i]; }

    void SetCount(unsigned long n);
    void Resize(unsigned long n);
    void Truncate(unsigned long n);
    void*& ElementAt(unsigned long i);
    bool InsertAt(unsigned long i, void* p);
    void Grow();
    bool InsertFrom(unsigned long position, CArrayVoidP& source, unsigned long first, unsigned long last,
                    bool take);
    void Append(const CArrayVoidP& other);
    bool RemoveRange(unsigned long first, unsigned long last, bool release);
    bool Remove(void* p);
    long IndexOf(const void* p) const;
    unsigned long CountNonNull() const;
    unsigned long TrimNullTail();
    bool operator==(const CArrayVoidP& other) const;
    void** CopyData(unsigned long n) const;

protected:
    // Grows the buffer so that it holds at least n slots, by the array's growth rule.
    void Reserve(unsigned long n);

    unsigned long count_ = 0;
    unsigned long growBy_;
    bool owns_ = true;
    bool doubling_;
};
