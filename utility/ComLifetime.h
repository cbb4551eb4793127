// How the references to a COM object end: the lifetime policies of CComObjectRoot.
#pragma once

#include <windows.h>

namespace ZEL {

// The count that a dying object carries, so that references taken and dropped while it is destroyed
// cannot destroy it again.
inline constexpr LONG DyingCount = static_cast<LONG>(0xC0000001);

// An object on the heap: it starts with Initial references, and the last Release parks the count at
// DyingCount and deletes the object through its virtual destructor.
template <LONG Initial = 0> struct HeapLifetime {
    static constexpr bool Counted = true;
    static constexpr bool DeletedAtZero = true;
    static constexpr LONG InitialCount = Initial;
};

// An object that something else ends (a static object, or a part of the window that embeds it): AddRef
// and Release count, and Release never deletes it.
template <LONG Initial = 0> struct OwnedLifetime {
    static constexpr bool Counted = true;
    static constexpr bool DeletedAtZero = false;
    static constexpr LONG InitialCount = Initial;
};

// An object that outlives every reference to it and keeps no count: AddRef and Release answer fixed
// values.
template <ULONG AddRefValue, ULONG ReleaseValue> struct StaticLifetime {
    static constexpr bool Counted = false;
    static constexpr bool DeletedAtZero = false;
    static constexpr LONG InitialCount = 0;
    static constexpr ULONG AddRefAnswer = AddRefValue;
    static constexpr ULONG ReleaseAnswer = ReleaseValue;
};

} // namespace ZEL
