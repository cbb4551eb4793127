// The fuzz programs' allocator: every block of operator new lies against a no-access page, and a freed
// block's pages become no-access, so that a read or write past a block, before it or after its release
// faults at once. It also keeps the bytes live and the largest request, for the per-input memory bound.
#pragma once

#include <cstddef>

namespace Fuzz {

struct AllocationCounts {
    std::size_t live = 0;    // bytes asked for and not yet freed
    std::size_t largest = 0; // the largest single request
    std::size_t made = 0;    // allocations made in all
};

AllocationCounts Allocations();

// Called, before the allocation is tried, for a request above the bound or one that would take the live
// bytes above the live bound; true refuses the allocation. A bound of 0 turns its check off.
using OverBoundHandler = bool (*)(std::size_t requested, std::size_t live);
void SetAllocationBound(std::size_t single, std::size_t live, OverBoundHandler handler);

} // namespace Fuzz
