// The reference count of a single-threaded COM object.
#pragma once

#include <windows.h>

namespace ZEL {

class CComObjectRoot {
protected:
    ULONG AddReference() { return static_cast<ULONG>(++refCount_); }
    // Takes one reference away and gives the new count. True when the count reached 0: the caller then
    // deletes the object. The count is parked far below 0 first, so that references taken and dropped
    // while the object is destroyed cannot destroy it again.
    bool DropReference(ULONG& count) {
        count = static_cast<ULONG>(--refCount_);
        if (refCount_ != 0)
            return false;
        refCount_ = DestroyingCount;
        return true;
    }

    static constexpr LONG DestroyingCount = static_cast<LONG>(0xC0000001);
    LONG refCount_ = 0;
};

} // namespace ZEL
