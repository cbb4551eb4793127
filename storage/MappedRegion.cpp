/*
 * Keeps a view of a file at a base address that survives growth. When a growth step is given, Init
 * reserves the whole range only to find its address; Remap then releases it, maps the file at that
 * same base and, for a writable file, reserves what lies beyond the view. Later growth repeats
 * this cycle. Between release and mapping another thread could take the addresses, which is why
 * Remap runs at raised priority. A failure while mapping empties the region and throws.
 */
#include "storage/MappedRegion.h"

#include "storage/FileOpenAndStat.h"
#include "storage/RegionTrace.h"
#include "utility/SystemVersionInfo.h"
#include "utility/XZEL.h"

#include <algorithm>

namespace ZEL {

namespace {

[[noreturn]] void ThrowLastError() {
    // An error code of zero would convert to S_OK, so E_FAIL stands in for it and the exception
    // carries a failure.
    DWORD error = GetLastError();
    throw XZEL(error != ERROR_SUCCESS ? HRESULT_FROM_WIN32(error) : E_FAIL);
}

// Raises the thread's priority (and on other platforms than NT the process's) while the range is unmapped,
// so that no other thread takes the address space in the meantime.
class CriticalPriority {
public:
    CriticalPriority() : thread_(GetThreadPriority(GetCurrentThread())) {
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
        if (SystemVersionInfo::Get().version.dwPlatformId != VER_PLATFORM_WIN32_NT) {
            process_ = GetPriorityClass(GetCurrentProcess());
            SetPriorityClass(GetCurrentProcess(), REALTIME_PRIORITY_CLASS);
        }
    }
    ~CriticalPriority() {
        if (process_ != 0) {
            SetPriorityClass(GetCurrentProcess(), process_);
        }
        SetThreadPriority(GetCurrentThread(), thread_);
    }
    CriticalPriority(const CriticalPriority&) = delete;
    CriticalPriority& operator=(const CriticalPriority&) = delete;

private:
    int thread_;
    DWORD process_ = 0;
};

DWORD High(std::uint64_t value) {
    return static_cast<DWORD>(value >> 32);
}
DWORD Low(std::uint64_t value) {
    return static_cast<DWORD>(value);
}

} // namespace

bool MappedRegion::FitsAddressSpace(std::uint64_t fileSize, std::uint64_t availableVirtual) {
    // Both limits apply: with 1,500,000,000 bytes of address space free, a file may have about
    // 495,000,000, and above 2,147,483,647 it is declined however much is free.
    return fileSize <= 0x7FFFFFFF && double(fileSize) <= 0.33 * double(availableVirtual);
}

std::uint64_t MappedRegion::RoundUp(std::uint64_t size) const {
    // With a granularity of 65536, 1 becomes 65536, 65536 stays and 65537 becomes 131072; zero
    // stays zero.
    return (size + granularity_ - 1) / granularity_ * granularity_;
}

void* MappedRegion::Init(HANDLE file, DWORD mode, std::uint64_t maximum, std::uint64_t initial,
                         std::uint64_t step) {
    granularity_ = SystemVersionInfo::Get().systemInfo.dwAllocationGranularity;
    file_ = file;
    mode_ = mode;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size)) {
        ThrowLastError();
    }
    sizeAtOpen_ = static_cast<std::uint64_t>(size.QuadPart);
    MEMORYSTATUS memory = {};
    memory.dwLength = sizeof memory;
    GlobalMemoryStatus(&memory);
    if (!FitsAddressSpace(sizeAtOpen_, memory.dwAvailVirtual)) {
        return nullptr;
    }
    maximum_ = std::max({maximum, sizeAtOpen_, initial});
    std::uint64_t view = std::max(sizeAtOpen_, initial);
    step_ = step;
    if (step == 0) {
        MapFile(view);
        return base_;
    }
    maximum_ = RoundUp(maximum_);
    step_ = RoundUp(step_);
    const SystemVersionInfo& system = SystemVersionInfo::Get();
    if (system.version.dwPlatformId == VER_PLATFORM_WIN32_NT) {
        base_ = Reserve(maximum_ + extra_, nullptr);
    } else {
        // Elsewhere a reservation need not start on the granularity: probe a larger range for an address.
        std::uint8_t* probe =
            Reserve(maximum_ + extra_ + granularity_ - system.systemInfo.dwPageSize, nullptr);
        if (probe != nullptr) {
            // The surplus covers the rounding: with a granularity of 65536 and pages of 4096, the
            // address moves up by at most 61440, exactly what the probe asked for beyond the
            // range.
            auto rounded = reinterpret_cast<std::uint8_t*>(RoundUp(reinterpret_cast<std::uintptr_t>(probe)));
            Sleep(0);
            FreeAddrSpace(probe);
            base_ = Reserve(maximum_ + extra_, rounded);
        }
    }
    if (base_ == nullptr) {
        Reset();
        return nullptr;
    }
    Remap(view, false);
    return base_;
}

std::uint8_t* MappedRegion::Reserve(std::uint64_t size, void* wanted) {
    // A section on the paging file with SEC_RESERVE occupies addresses without committing memory;
    // the zero length in the view call below covers all of it.
    reserve_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READONLY | SEC_RESERVE, High(size),
                                  Low(size), nullptr);
    if (reserve_ == nullptr) {
        return nullptr;
    }
    void* at = MapViewOfFileEx(reserve_, FILE_MAP_READ, 0, 0, 0, wanted);
    if (at == nullptr || (wanted != nullptr && at != wanted)) {
        if (at != nullptr) {
            UnmapViewOfFile(at);
        }
        CloseHandle(reserve_);
        reserve_ = nullptr;
        return nullptr;
    }
    return static_cast<std::uint8_t*>(at);
}

void MappedRegion::FreeAddrSpace(void* at) {
    if (UnmapViewOfFile(at) && reserve_ != nullptr) {
        CloseHandle(reserve_);
        reserve_ = nullptr;
    }
}

void MappedRegion::Reset() {
    // Only forgets the handles and addresses, so whatever they hold must be released before. The
    // file handle, mode and size at open are kept.
    maximum_ = step_ = extra_ = viewSize_ = 0;
    mapping_ = reserve_ = nullptr;
    base_ = nullptr;
}

void MappedRegion::MapFile(std::uint64_t size) {
    bool writable = IsWritableMode(mode_);
    bool reserved = step_ != 0;
    // A writable view extends the file to whole allocation units; a read-only one cannot go past the file.
    size = writable ? RoundUp(size) : std::min(size, sizeAtOpen_);
    // Stays zero until the new view exists, so the handler below unmaps only a view made here and
    // not an address left from before.
    viewSize_ = 0;
    try {
        if (size != 0) {
            mapping_ = CreateFileMappingW(file_, nullptr, writable ? PAGE_READWRITE : PAGE_READONLY,
                                          High(size), Low(size), nullptr);
            if (mapping_ == nullptr) {
                ThrowLastError();
            }
            void* at = MapViewOfFileEx(mapping_, writable ? FILE_MAP_ALL_ACCESS : FILE_MAP_READ, 0, 0,
                                       static_cast<SIZE_T>(size), reserved ? base_ : nullptr);
            if (at == nullptr || (reserved && at != base_)) {
                if (at != nullptr) {
                    UnmapViewOfFile(at);
                    SetLastError(ERROR_INVALID_ADDRESS);
                }
                ThrowLastError();
            }
            base_ = static_cast<std::uint8_t*>(at);
        }
        viewSize_ = size;
        // The tail starts where the view ends: a maximum of 1048576 and a view of 131072 leave
        // 917504 bytes to reserve. An empty writable view reserves the whole range; a read-only
        // view cannot grow and reserves nothing.
        if (writable && reserved && size < maximum_ + extra_ &&
            Reserve(maximum_ + extra_ - size, base_ + size) == nullptr) {
            ThrowLastError();
        }
    } catch (...) {
        if (viewSize_ != 0 && base_ != nullptr) {
            UnmapViewOfFile(base_);
        }
        if (mapping_ != nullptr) {
            CloseHandle(mapping_);
        }
        Reset();
        throw;
    }
}

void MappedRegion::Remap(std::uint64_t newSize, bool setFileSize) {
    CriticalPriority priority;
    // Has to come before the resize: Windows wants the views unmapped and the section closed
    // before SetEndOfFile is called on a mapped file.
    ClearRegion();
    if (setFileSize) {
        LARGE_INTEGER to;
        to.QuadPart = static_cast<LONGLONG>(newSize);
        if (!SetFilePointerEx(file_, to, nullptr, FILE_BEGIN) || !SetEndOfFile(file_)) {
            DWORD error = GetLastError();
            Reset();
            SetLastError(error);
            ThrowLastError();
        }
    }
    MapFile(newSize);
}

void MappedRegion::ClearRegion() {
    TraceRegionStep(L"ClearRegion() entered, tickCount=");
    // Only what this region holds at its base: its view, or the reservation of a range without a view.
    if (base_ != nullptr && (viewSize_ != 0 || reserve_ != nullptr)) {
        MEMORY_BASIC_INFORMATION region = {};
        // Asked before unmapping, since the length of the run of like pages at base_ tells where
        // the view ends and the reserved tail begins.
        VirtualQuery(base_, &region, sizeof region);
        Sleep(0);
        // No file is mapped at base_, so the range is a single reservation, as after the first
        // Reserve in Init or an empty writable view.
        if (region.State == MEM_RESERVE) {
            TraceRegionStep(L"FreeAddrSpace() entered, tickCount=");
            FreeAddrSpace(base_);
        } else {
            TraceRegionStep(L"UnmapViewOfFile() entered, tickCount=");
            UnmapViewOfFile(base_);
            if (reserve_ != nullptr && region.RegionSize < maximum_ + extra_) {
                TraceRegionStep(L"FreeAddrSpace() entered, tickCount=");
                FreeAddrSpace(base_ + region.RegionSize);
            }
        }
    }
    // base_, maximum_ and step_ are left alone for Remap, which maps at the same address again.
    viewSize_ = 0;
    if (mapping_ != nullptr) {
        TraceRegionClose(mapping_);
        CloseHandle(mapping_);
        mapping_ = nullptr;
    }
    TraceRegionStep(L"ClearRegion() exited, tickCount=");
}

} // namespace ZEL
