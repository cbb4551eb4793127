// A view of a file in one contiguous range of address space. With a growth step the whole range is
// reserved at open, so that the view can be remapped larger at the same base; the part of the range
// beyond the view stays reserved.
#pragma once

#include <windows.h>

#include <cstdint>

namespace ZEL {

class MappedRegion {
public:
    MappedRegion() = default;
    MappedRegion(const MappedRegion&) = delete;
    MappedRegion& operator=(const MappedRegion&) = delete;
    ~MappedRegion() {
        if (viewSize_ != 0 || reserve_ != nullptr || mapping_ != nullptr) {
            ClearRegion();
        }
    }

    // Maps the file: maximum = max(maximum, file size, initial), view = max(file size, initial), growth by
    // step (0: no reserved range). Null when the file is too large to map. Throws XZEL.
    void* Init(HANDLE file, DWORD mode, std::uint64_t maximum, std::uint64_t initial, std::uint64_t step);
    // Unmaps and maps the file again with a view of newSize bytes, first setting the file to that size when
    // asked. Throws XZEL; the region is then empty.
    void Remap(std::uint64_t newSize, bool setFileSize);
    // Unmaps the view and gives back the reserved address space.
    void ClearRegion();

    std::uint8_t* Base() const { return base_; }
    std::uint64_t ViewSize() const { return viewSize_; }
    std::uint64_t Maximum() const { return maximum_; }
    std::uint64_t Step() const { return step_; }
    std::uint64_t FileSizeAtOpen() const { return sizeAtOpen_; }

    // Whether a file of this size is mapped at all, given the free address space.
    static bool FitsAddressSpace(std::uint64_t fileSize, std::uint64_t availableVirtual);

private:
    void MapFile(std::uint64_t size);
    // Reserves size bytes of address space at wanted (anywhere when null); null when that fails.
    std::uint8_t* Reserve(std::uint64_t size, void* wanted);
    void FreeAddrSpace(void* at);
    void Reset();
    std::uint64_t RoundUp(std::uint64_t size) const;

    std::uint64_t maximum_ = 0;
    std::uint64_t step_ = 0;
    std::uint64_t extra_ = 0; // added to the maximum when the range is reserved; always 0 here
    HANDLE file_ = INVALID_HANDLE_VALUE;
    HANDLE mapping_ = nullptr;
    std::uint8_t* base_ = nullptr;
    std::uint64_t viewSize_ = 0;
    HANDLE reserve_ = nullptr; // the section that holds the reserved part of the range
    DWORD mode_ = 0;
    std::uint64_t sizeAtOpen_ = 0;
    std::uint64_t granularity_ = 65536;
};

} // namespace ZEL
