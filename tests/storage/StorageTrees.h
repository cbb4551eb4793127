// Trees of storages and streams for the storage tests: made through IStorage and IStream, and written out
// as one text that two trees can be compared by.
#pragma once

#include <objidl.h>

#include <string>

// Every element below the storage, in name order: "S name {clsid}\n" with its subtree, "T name size
// checksum\n" for a stream.
std::string DescribeTree(IStorage* storage);

// Writes size bytes of a pattern (seeded) into a new stream.
HRESULT WriteStream(IStorage* storage, const wchar_t* name, std::size_t size, int seed, DWORD mode);
std::string ReadStream(IStorage* storage, const wchar_t* name);
std::string Pattern(std::size_t size, int seed);

// Releases a COM pointer when it goes out of scope.
template <class I> struct Ptr {
    I* p = nullptr;
    Ptr() = default;
    Ptr(const Ptr&) = delete;
    Ptr& operator=(const Ptr&) = delete;
    ~Ptr() { Reset(); }
    void Reset() {
        if (p != nullptr) {
            p->Release();
            p = nullptr;
        }
    }
    I** operator&() { return &p; }
    I* operator->() const { return p; }
    operator I*() const { return p; }
};
