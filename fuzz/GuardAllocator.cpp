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

// Blocks come from one arena of pages, taken in turn from a cursor that goes round it: a freed block's
// pages stay no-access until the cursor comes round again, thousands of allocations later.
// A block too large for the arena, or one that finds it full, gets a region of its own.
constexpr std::size_t ArenaBytes = std::size_t(128) << 20;
constexpr std::size_t ArenaPages = ArenaBytes / Page;
constexpr std::size_t LargestInArena = ArenaBytes / 8;
// Regions of their own stay reserved and no-access for this many later frees of such regions.
constexpr std::size_t QuarantineLength = 1024;

// Just before each block: where its pages start and how many there are, and how large the block is.
struct alignas(Alignment) Header {
    unsigned char* pages;
    std::size_t size;
    std::size_t committed; // bytes of the pages that hold the block
    std::uint64_t magic;
};

SRWLOCK lock = SRWLOCK_INIT;
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> largestRequest{0};
std::atomic<std::size_t> allocationsMade{0};
std::size_t singleBound = 0;
std::size_t liveBound = 0;
OverBoundHandler overBound = nullptr;

std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

// Under Wine a protection change through VirtualProtect costs several microseconds; the kernel's own call
// costs a fraction of that, and Wine still reports a fault on the pages as an access violation.
bool underWine = false;

bool Protect(void* pages, std::size_t bytes, bool accessible) {
    if (underWine) {
        long long result;
        const long long mprotect = 10, none = 0, readWrite = 3;
        asm volatile("syscall"
                     : "=a"(result)
                     : "a"(mprotect), "D"(pages), "S"(bytes), "d"(accessible ? readWrite : none)
                     : "rcx", "r11", "memory");
        return result == 0;
    }
    DWORD old = 0;
    return VirtualProtect(pages, bytes, accessible ? PAGE_READWRITE : PAGE_NOACCESS, &old) != 0;
}

class Arena {
public:
    // The first page of a run of count free pages, now taken; null when there is none.
    unsigned char* Take(std::size_t count) {
        if (!Ready())
            return nullptr;
        for (std::size_t searched = 0; searched < ArenaPages;) {
            if (cursor_ + count > ArenaPages) {
                searched += ArenaPages - cursor_;
                cursor_ = 0;
                continue;
            }
            std::size_t used = FirstUsed(cursor_, count);
            if (used == ArenaPages) {
                unsigned char* pages = base_ + cursor_ * Page;
                Mark(cursor_, count, true);
                cursor_ += count;
                return pages;
            }
            searched += used + 1 - cursor_;
            cursor_ = used + 1;
        }
        return nullptr;
    }
    void Give(unsigned char* pages, std::size_t count) { Mark((pages - base_) / Page, count, false); }
    bool Holds(const unsigned char* pages) const { return base_ && pages >= base_ && pages < base_ + ArenaBytes; }

private:
    bool Ready() {
        if (base_ || failed_)
            return base_ != nullptr;
        underWine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
        // Committed as far as Windows knows, so that system calls take buffers in it; no-access in fact.
        base_ = static_cast<unsigned char*>(VirtualAlloc(nullptr, ArenaBytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        if (base_ && !Protect(base_, ArenaBytes, false)) {
            VirtualFree(base_, 0, MEM_RELEASE);
            base_ = nullptr;
        }
        failed_ = base_ == nullptr;
        return base_ != nullptr;
    }
    bool Used(std::size_t page) const { return used_[page / 64] >> (page % 64) & 1; }
    // The last used page of first to first + count - 1, or ArenaPages when none is.
    std::size_t FirstUsed(std::size_t first, std::size_t count) const {
        for (std::size_t page = first + count; page-- > first;) {
            if (Used(page))
                return page;
        }
        return ArenaPages;
    }
    void Mark(std::size_t first, std::size_t count, bool used) {
        for (std::size_t page = first; page < first + count; ++page) {
            if (used)
                used_[page / 64] |= std::uint64_t(1) << (page % 64);
            else
                used_[page / 64] &= ~(std::uint64_t(1) << (page % 64));
        }
    }

    unsigned char* base_ = nullptr;
    bool failed_ = false;
    std::size_t cursor_ = 0;
    std::uint64_t used_[ArenaPages / 64] = {};
} arena;

void* quarantine[QuarantineLength];
std::size_t quarantineNext = 0;

[[noreturn]] void Corrupted(const char* what) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), what, static_cast<DWORD>(std::strlen(what)), &written, nullptr);
    // An access violation, so that the fuzz program's crash handling writes the input out.
    *static_cast<volatile int*>(nullptr) = 0;
    std::abort();
}

// Pages for a block of committed bytes with the no-access page after them.
unsigned char* TakePages(std::size_t committed) {
    const std::size_t count = committed / Page + 1;
    if (committed <= LargestInArena) {
        AcquireSRWLockExclusive(&lock);
        unsigned char* pages = arena.Take(count);
        ReleaseSRWLockExclusive(&lock);
        if (pages) {
            if (Protect(pages, committed, true))
                return pages;
            AcquireSRWLockExclusive(&lock);
            arena.Give(pages, count);
            ReleaseSRWLockExclusive(&lock);
            return nullptr;
        }
    }
    auto* region = static_cast<unsigned char*>(VirtualAlloc(nullptr, committed + Page, MEM_RESERVE, PAGE_NOACCESS));
    if (region && !VirtualAlloc(region, committed, MEM_COMMIT, PAGE_READWRITE)) {
        VirtualFree(region, 0, MEM_RELEASE);
        region = nullptr;
    }
    return region;
}

void GivePages(unsigned char* pages, std::size_t committed) {
    if (arena.Holds(pages)) {
        Protect(pages, committed, false);
        AcquireSRWLockExclusive(&lock);
        arena.Give(pages, committed / Page + 1);
        ReleaseSRWLockExclusive(&lock);
        return;
    }
    VirtualFree(pages, committed, MEM_DECOMMIT);
    AcquireSRWLockExclusive(&lock);
    void* oldest = quarantine[quarantineNext];
    quarantine[quarantineNext] = pages;
    quarantineNext = (quarantineNext + 1) % QuarantineLength;
    ReleaseSRWLockExclusive(&lock);
    if (oldest)
        VirtualFree(oldest, 0, MEM_RELEASE);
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
    // The block ends at the no-access page, less the slack that rounds it up to its alignment.
    const std::size_t aligned = RoundUp(size ? size : 1, alignment);
    const std::size_t offset = RoundUp(sizeof(Header), alignment);
    const std::size_t committed = RoundUp(offset + aligned, Page);
    unsigned char* pages = TakePages(committed);
    if (!pages)
        return nullptr;
    unsigned char* block = pages + committed - aligned;
    *reinterpret_cast<Header*>(block - offset) = Header{pages, size, committed, HeaderMagic};
    std::memset(block + size, SlackByte, aligned - size);
    liveBytes.fetch_add(size, std::memory_order_relaxed);
    allocationsMade.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void Release(void* pointer, std::size_t alignment) {
    if (!pointer)
        return;
    auto* block = static_cast<unsigned char*>(pointer);
    auto* header = reinterpret_cast<Header*>(block - RoundUp(sizeof(Header), alignment));
    if (header->magic != HeaderMagic)
        Corrupted("guard allocator: a free of a block it did not hand out, or written before its start\n");
    for (unsigned char* slack = block + header->size; slack < header->pages + header->committed; ++slack) {
        if (*slack != SlackByte)
            Corrupted("guard allocator: a block was written past its end\n");
    }
    liveBytes.fetch_sub(header->size, std::memory_order_relaxed);
    GivePages(header->pages, header->committed);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    if (void* block = Allocate(size, alignment))
        return block;
    throw std::bad_alloc();
}

} // namespace

AllocationCounts Allocations() { return {liveBytes.load(), largestRequest.load(), allocationsMade.load()}; }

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
