// What the parts of the allocator share: the corrupt-file exception, offsets as the lock bytes take them,
// and the largest piece of one transfer.
#pragma once

#include "utility/XZEL.h"

#include <objidl.h>

#include <cstdint>

namespace ZEL::AllocatorDetail {

[[noreturn]] inline void Corrupt() {
    throw XZEL(STG_E_DOCFILECORRUPT);
}

inline ULARGE_INTEGER At(std::uint64_t offset) {
    ULARGE_INTEGER at;
    at.QuadPart = offset;
    return at;
}

// Transfers of the whole map go in pieces that a lock bytes call can carry.
inline constexpr std::uint64_t LargestTransfer = 1u << 30;

} // namespace ZEL::AllocatorDetail
