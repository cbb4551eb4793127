// Size arithmetic shared by the growable arrays: every request is checked before it reaches the allocator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

namespace ZEL {

// The byte size of count elements of elementSize bytes; std::bad_alloc when it does not fit in size_t.
inline std::size_t CheckedArrayBytes(std::size_t count, std::size_t elementSize) {
    if (elementSize != 0 && count > std::numeric_limits<std::size_t>::max() / elementSize) {
        throw std::bad_alloc();
    }
    return count * elementSize;
}

// An element count computed in 64 bits, as the arrays' 32-bit capacity field; std::bad_alloc above it.
inline unsigned long CheckedCapacity(std::uint64_t capacity) {
    if (capacity > std::numeric_limits<unsigned long>::max()) {
        throw std::bad_alloc();
    }
    return static_cast<unsigned long>(capacity);
}

// The growth step of an array: a step of 0 acts as 8.
inline unsigned long EffectiveGrowBy(unsigned long growBy) {
    return growBy != 0 ? growBy : 8;
}

} // namespace ZEL
