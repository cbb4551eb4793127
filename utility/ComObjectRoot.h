// The root of the library's COM objects: a reference count that starts at 0, and the virtual destructor
// through which the last release deletes the object.
#pragma once

#include <windows.h>

namespace ZEL {

class CComObjectRoot {
public:
    CComObjectRoot() = default;
    CComObjectRoot(const CComObjectRoot&) = delete;
    CComObjectRoot& operator=(const CComObjectRoot&) = delete;
    virtual ~CComObjectRoot() = default;

    // The count that a dying object carries, so that releases during its destruction cannot delete it again.
    static constexpr ULONG DyingCount = 0xC0000001;

protected:
    ULONG refCount_ = 0;
};

} // namespace ZEL
