// The plain back end of a compound file: a lock bytes over a Windows file handle. It remembers where the
// handle's file pointer stands, so that sequential transfers need no seek, and asks the user whether to
// retry a write that found the disk full.
#pragma once

#include "storage/LockBytesBase.h"
#include "utility/String.h"

#include <cstdint>

namespace ZEL {

class FileLockBytes : public LockBytesBase {
public:
    // Bit 30 of the options: a full disk is reported without asking the user.
    static constexpr DWORD QuietDiskFull = 0x40000000;

    // Opens or creates the file at path as the open mode asks; the caller gets one reference. Throws
    // XLockBytesCreate with the Windows error when the file cannot be opened.
    static FileLockBytes* Create(const String& path, DWORD mode, bool create, DWORD options);
    // Adopts an open handle, closed with the object; open mode 0. The caller gets one reference.
    static FileLockBytes* Adopt(HANDLE file, const String& path);

    HRESULT STDMETHODCALLTYPE ReadAt(ULARGE_INTEGER offset, void* buffer, ULONG count, ULONG* read) override;
    HRESULT STDMETHODCALLTYPE WriteAt(ULARGE_INTEGER offset, const void* buffer, ULONG count,
                                      ULONG* written) override;
    HRESULT STDMETHODCALLTYPE Flush() override;
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override;
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override;
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override;
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flag) override;
    void* STDMETHODCALLTYPE GetMappedBase() override { return nullptr; }

private:
    FileLockBytes(HANDLE file, const String& path, DWORD mode, DWORD options);
    ~FileLockBytes() override;

    // Moves the file pointer to offset unless it stands there; a failure forgets where it stands.
    HRESULT SeekTo(std::uint64_t offset);
    // Asks whether to write again after the disk was found full.
    bool AskRetry() const;

    static constexpr std::uint64_t UnknownPosition = ~0ull;

    HANDLE file_;
    std::uint64_t position_ = 0;
    String path_;
    DWORD mode_;
    DWORD options_;
};

} // namespace ZEL
