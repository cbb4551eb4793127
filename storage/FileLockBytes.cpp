/*
 * Serves reads and writes at given offsets from a Windows file handle that has a single file
 * pointer. ReadAt and WriteAt go through SeekTo, which skips the system call when position_
 * already equals the offset, so position_ has to follow the real pointer after each transfer.
 * Where a failure leaves the pointer in doubt, position_ becomes UnknownPosition and the next
 * transfer seeks again. The object owns the handle and closes it when destroyed.
 */
#include "storage/FileLockBytes.h"

#include "storage/FileCalls.h"
#include "storage/FileOpenAndStat.h"
#include "utility/MessageBox.h"

namespace ZEL {

namespace {

HRESULT LastError() {
    return HRESULT_FROM_WIN32(GetLastError());
}

} // namespace

FileLockBytes* FileLockBytes::Create(const String& path, DWORD mode, bool create, DWORD options) {
    // A copy, because OpenLockBytesFile rewrites the path to its full form, which Stat later
    // reports.
    String full = path;
    HANDLE file = OpenLockBytesFile(full, mode, create);
    auto* lockBytes = new FileLockBytes(file, full, mode, options);
    lockBytes->AddRef();
    return lockBytes;
}

FileLockBytes* FileLockBytes::Adopt(HANDLE file, const String& path) {
    auto* lockBytes = new FileLockBytes(file, path, 0, 0);
    lockBytes->AddRef();
    return lockBytes;
}

FileLockBytes::FileLockBytes(HANDLE file, const String& path, DWORD mode, DWORD options)
    : file_(file), path_(path), mode_(mode), options_(options) {}

FileLockBytes::~FileLockBytes() {
    if (file_ != INVALID_HANDLE_VALUE) {
        CloseHandle(file_);
    }
}

HRESULT FileLockBytes::SeekTo(std::uint64_t offset) {
    if (offset == position_) {
        return S_OK;
    }
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(offset);
    if (!StorageFileCalls().setFilePointerEx(file_, to, nullptr, FILE_BEGIN)) {
        position_ = UnknownPosition;
        return LastError();
    }
    position_ = offset;
    return S_OK;
}

HRESULT FileLockBytes::ReadAt(ULARGE_INTEGER offset, void* buffer, ULONG count, ULONG* read) {
    if (read != nullptr) {
        *read = 0;
    }
    if (HRESULT hr = SeekTo(offset.QuadPart); FAILED(hr)) {
        return hr;
    }
    DWORD done = 0;
    // Reading at or past the end of the file is no failure: ReadFile succeeds with fewer bytes or
    // none, and the caller learns it only from the count.
    if (!StorageFileCalls().readFile(file_, buffer, count, &done, nullptr)) {
        HRESULT hr = LastError();
        position_ = UnknownPosition;
        return hr;
    }
    position_ = offset.QuadPart + done;
    if (read != nullptr) {
        *read = done;
    }
    return S_OK;
}

HRESULT FileLockBytes::WriteAt(ULARGE_INTEGER offset, const void* buffer, ULONG count, ULONG* written) {
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    ULONG total = 0;
    HRESULT hr = S_OK;
    for (;;) {
        // A retry goes on where the failed write stopped.
        hr = SeekTo(offset.QuadPart + total);
        if (FAILED(hr)) {
            break;
        }
        DWORD done = 0;
        BOOL ok = StorageFileCalls().writeFile(file_, bytes + total, count - total, &done, nullptr);
        // Fetched at once, before another call can replace the thread's last error.
        DWORD error = ok ? ERROR_SUCCESS : GetLastError();
        // A failed write may still have stored some bytes. If 1000 of 4096 went out, a retry seeks
        // to offset + 1000 and writes the other 3096.
        total += done;
        if (ok) {
            position_ = offset.QuadPart + total;
            break;
        }
        position_ = UnknownPosition;
        hr = HRESULT_FROM_WIN32(error);
        // The order matters: the user is asked only when the disk is full and QuietDiskFull is not
        // set.
        if (error != ERROR_DISK_FULL || (options_ & QuietDiskFull) || !AskRetry()) {
            break;
        }
    }
    // Reported on failure too, so that the caller can tell how much reached the file.
    if (written != nullptr) {
        *written = total;
    }
    return hr;
}

bool FileLockBytes::AskRetry() const {
    static const String text(nullptr, 20000, true);
    return ShowMessageBox(nullptr, text.c_str(), L"", MB_RETRYCANCEL | MB_TASKMODAL) == IDRETRY;
}

HRESULT FileLockBytes::Flush() {
    return FlushFileBuffers(file_) ? S_OK : LastError();
}

HRESULT FileLockBytes::SetSize(ULARGE_INTEGER size) {
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(size.QuadPart);
    // SetEndOfFile cuts or extends the file at the file pointer, so the pointer has to move first.
    // It stays at the new end, which position_ records.
    if (!StorageFileCalls().setFilePointerEx(file_, to, nullptr, FILE_BEGIN)) {
        position_ = UnknownPosition;
        return LastError();
    }
    position_ = size.QuadPart;
    return SetEndOfFile(file_) ? S_OK : LastError();
}

HRESULT FileLockBytes::LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD) {
    // LockFile does not wait: a region that another handle has locked fails at once. The lock type
    // is ignored, so every lock is exclusive.
    return LockFile(file_, offset.LowPart, offset.HighPart, count.LowPart, count.HighPart) ? S_OK
                                                                                           : LastError();
}

HRESULT FileLockBytes::UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD) {
    // UnlockFile needs exactly the range that was locked; part of a locked region cannot be
    // released.
    return UnlockFile(file_, offset.LowPart, offset.HighPart, count.LowPart, count.HighPart) ? S_OK
                                                                                             : LastError();
}

HRESULT FileLockBytes::Stat(STATSTG* stat, DWORD flag) {
    return StatLockBytesFile(file_, path_, mode_, stat, flag);
}

} // namespace ZEL
