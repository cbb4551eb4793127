#include "fuzz/GuardAllocator.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace Fuzz {

namespace {

constexpr std::size_t Page = 4096;
constexpr std::size_t Alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr std::uint64_t HeaderMagic = 0x47554152445F484Full;
constexpr unsigned char SlackByte = 0xCB;
// Freed regions stay reserved and no-access for this many later frees before their address space goes back.
constexpr std::size_t QuarantineLength = 8192;

// Just before each block: where its region starts and how large the block is.
struct alignas(Alignment) Header {
    void* region;
    std::size_t size;
    std::size_t committed;
    std::uint64_t magic;
};

SRWLOCK lock = SRWLOCK_INIT;
void* quarantine[QuarantineLength];
std::size_t quarantineNext = 0;
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> largestRequest{0};
std::size_t singleBound = 0;
std::size_t liveBound = 0;
OverBoundHandler overBound = nullptr;

std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

[[noreturn]] void Corrupted(const char* what) {
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    WriteFile(error, what, static_cast<DWORD>(std::strlen(what)), &written, nullptr);
    // An access violation, so that the fuzz program's crash handling writes the input out.
    *static_cast<volatile int*>(nullptr) = 0;
    std::abort();
}

void* Allocate(std::size_t size, std::size_t alignment) {
    std::size_t seen = largestRequest.load(std::memory_order_relaxed);
    while (size > seen && !largestRequest.compare_exchange_weak(seen, size)) {
    }
    const std::size_t live = liveBytes.load(std::memory_order_relaxed);
    if (overBound && ((singleBound && size > singleBound) || (liveBound && live + size > liveBound)) &&
        overBound(size, live))
        return nullptr;
    if (size > (std::size_t(1) << 40))
        return nullptr;
    const std::size_t aligned = RoundUp(size ? size : 1, alignment);
    const std::size_t offset = RoundUp(sizeof(Header), alignment);
    const std::size_t committed = RoundUp(offset + aligned, Page);
    auto* region = static_cast<unsigned char*>(
        VirtualAlloc(nullptr, committed + Page, MEM_RESERVE, PAGE_NOACCESS));
    if (!region)
        return nullptr;
    if (!VirtualAlloc(region, committed, MEM_COMMIT, PAGE_READWRITE)) {
        VirtualFree(region, 0, MEM_RELEASE);
        return nullptr;
    }
    unsigned char* block = region + committed - aligned;
    auto* header = reinterpret_cast<Header*>(block - offset);
    *header = Header{region, size, committed, HeaderMagic};
    for (unsigned char* slack = block + size; slack < region + committed; ++slack)
        *slack = SlackByte;
    liveBytes.fetch_add(size, std::memory_order_relaxed);
    return block;
}

void Release(void* pointer, std::size_t alignment) {
    if (!pointer)
        return;
    auto* block = static_cast<unsigned char*>(pointer);
    auto* header = reinterpret_cast<Header*>(block - RoundUp(sizeof(Header), alignment));
    if (header->magic != HeaderMagic)
        Corrupted("guard allocator: a free of a block it did not hand out, or written before its start\n");
    auto* region = static_cast<unsigned char*>(header->region);
    for (unsigned char* slack = block + header->size; slack < region + header->committed; ++slack) {
        if (*slack != SlackByte)
            Corrupted("guard allocator: a block was written past its end\n");
    }
    liveBytes.fetch_sub(header->size, std::memory_order_relaxed);
    VirtualFree(region, header->committed, MEM_DECOMMIT);
    AcquireSRWLockExclusive(&lock);
    void* oldest = quarantine[quarantineNext];
    quarantine[quarantineNext] = region;
    quarantineNext = (quarantineNext + 1) % QuarantineLength;
    ReleaseSRWLockExclusive(&lock);
    if (oldest)
        VirtualFree(oldest, 0, MEM_RELEASE);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    if (void* block = Allocate(size, alignment))
        return block;
    throw std::bad_alloc();
}

} // namespace

AllocationCounts Allocations() { return {liveBytes.load(), largestRequest.load()}; }

void ResetLargestAllocation() { largestRequest.store(0); }

void SetAllocationBound(std::size_t single, std::size_t live, OverBoundHandler handler) {
    singleBound = single;
    liveBound = live;
    overBound = handler;
}

} // namespace Fuzz

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return Fuzz::AllocateOrThrow(size, Fuzz::Alignment); }
void* operator new[](std::size_t size) { return Fuzz::AllocateOrThrow(size, Fuzz::Alignment); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Fuzz::Allocate(size, Fuzz::Alignment); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Fuzz::Allocate(size, Fuzz::Alignment);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return Fuzz::AllocateOrThrow(size, std::max(Fuzz::Alignment, static_cast<std::size_t>(a)));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return Fuzz::AllocateOrThrow(size, std::max(Fuzz::Alignment, static_cast<std::size_t>(a)));
}
void operator delete(void* p) noexcept { Fuzz::Release(p, Fuzz::Alignment); }
void operator delete[](void* p) noexcept { Fuzz::Release(p, Fuzz::Alignment); }
void operator delete(void* p, std::size_t) noexcept { Fuzz::Release(p, Fuzz::Alignment); }
void operator delete[](void* p, std::size_t) noexcept { Fuzz::Release(p, Fuzz::Alignment); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Fuzz::Release(p, Fuzz::Alignment); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Fuzz::Release(p, Fuzz::Alignment); }
void operator delete(void* p, std::align_val_t a) noexcept {
    Fuzz::Release(p, std::max(Fuzz::Alignment, static_cast<std::size_t>(a)));
}
void operator delete[](void* p, std::align_val_t a) noexcept {
    Fuzz::Release(p, std::max(Fuzz::Alignment, static_cast<std::size_t>(a)));
}
void operator delete(void* p, std::size_t, std::align_val_t a) noexcept {
    Fuzz::Release(p, std::max(Fuzz::Alignment, static_cast<std::size_t>(a)));
}
void operator delete[](void* p, std::size_t, std::align_val_t a) noexcept {
    Fuzz::Release(p, std::max(Fuzz::Alignment, static_cast<std::size_t>(a)));
}
