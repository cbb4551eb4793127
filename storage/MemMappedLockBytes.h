// The memory-mapped back end of a compound file: reads and writes are copies into a view of the file.
// With a growth step the view grows in place inside address space reserved at open, so that addresses
// handed out into it stay valid. Files too large for the address space are declined.
#pragma once

#include "storage/LockBytesBase.h"
#include "storage/MappedRegion.h"
#include "utility/String.h"

#include <cstdint>

namespace ZEL {

class MemMappedLockBytes : public LockBytesBase {
public:
    // Opens or creates the file at path and maps it: maximum, initial view and growth step as MappedRegion
    // takes them. The caller gets one reference. Throws XZEL when the file cannot be opened or mapped.
    static MemMappedLockBytes* Create(const String& path, bool create, std::uint64_t maximum,
                                      std::uint64_t initial, std::uint64_t step, DWORD mode);
    // Maps an open handle, which stays the caller's.
    static MemMappedLockBytes* Adopt(HANDLE file, const String& path, std::uint64_t maximum,
                                     std::uint64_t initial, std::uint64_t step, DWORD mode);

    HRESULT STDMETHODCALLTYPE ReadAt(ULARGE_INTEGER offset, void* buffer, ULONG count, ULONG* read) override;
    HRESULT STDMETHODCALLTYPE WriteAt(ULARGE_INTEGER offset, const void* buffer, ULONG count,
                                      ULONG* written) override;
    HRESULT STDMETHODCALLTYPE Flush() override;
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override;
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flag) override;
    void* STDMETHODCALLTYPE GetMappedBase() override { return region_.Base(); }

    std::uint64_t LogicalSize() const { return logicalSize_; }
    std::uint64_t ViewSize() const { return region_.ViewSize(); }

private:
    MemMappedLockBytes(HANDLE file, bool owned, const String& path, DWORD mode);
    ~MemMappedLockBytes() override;
    void Map(std::uint64_t maximum, std::uint64_t initial, std::uint64_t step);

    MappedRegion region_;
    HANDLE file_;
    bool ownsFile_;
    std::uint64_t logicalSize_ = 0;
    String path_;
    DWORD mode_;
};

} // namespace ZEL
