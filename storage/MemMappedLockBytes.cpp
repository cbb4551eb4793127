#include "storage/MemMappedLockBytes.h"

#include "storage/FileOpenAndStat.h"
#include "utility/XZEL.h"

#include <cstring>
#include <memory>

namespace ZEL {

MemMappedLockBytes* MemMappedLockBytes::Create(const String& path, bool create, std::uint64_t maximum,
                                               std::uint64_t initial, std::uint64_t step, DWORD mode) {
    String full = path;
    HANDLE file = OpenLockBytesFile(full, mode, create);
    std::unique_ptr<MemMappedLockBytes, void (*)(MemMappedLockBytes*)> lockBytes(
        new MemMappedLockBytes(file, true, full, mode), [](MemMappedLockBytes* p) { p->Release(); });
    lockBytes->AddRef();
    lockBytes->Map(maximum, initial, step);
    return lockBytes.release();
}

MemMappedLockBytes* MemMappedLockBytes::Adopt(HANDLE file, const String& path, std::uint64_t maximum,
                                              std::uint64_t initial, std::uint64_t step, DWORD mode) {
    std::unique_ptr<MemMappedLockBytes, void (*)(MemMappedLockBytes*)> lockBytes(
        new MemMappedLockBytes(file, false, path, mode), [](MemMappedLockBytes* p) { p->Release(); });
    lockBytes->AddRef();
    lockBytes->Map(maximum, initial, step);
    return lockBytes.release();
}

MemMappedLockBytes::MemMappedLockBytes(HANDLE file, bool owned, const String& path, DWORD mode)
    : file_(file), ownsFile_(owned), path_(path), mode_(mode) {}

void MemMappedLockBytes::Map(std::uint64_t maximum, std::uint64_t initial, std::uint64_t step) {
    SetLastError(ERROR_SUCCESS);
    if (region_.Init(file_, mode_, maximum, initial, step) == nullptr) {
        region_.ClearRegion();
        DWORD error = GetLastError();
        throw XZEL(error != ERROR_SUCCESS ? HRESULT_FROM_WIN32(error) : E_FAIL);
    }
    logicalSize_ = region_.FileSizeAtOpen();
}

MemMappedLockBytes::~MemMappedLockBytes() {
    region_.ClearRegion();
    // A writable view rounds the file up: it is cut back to what it holds, also when nothing was written.
    LARGE_INTEGER physical;
    if (IsWritableMode(mode_) && GetFileSizeEx(file_, &physical) &&
        static_cast<std::uint64_t>(physical.QuadPart) != logicalSize_) {
        LARGE_INTEGER to;
        to.QuadPart = static_cast<LONGLONG>(logicalSize_);
        if (SetFilePointerEx(file_, to, nullptr, FILE_BEGIN)) {
            SetEndOfFile(file_);
        }
    }
    if (ownsFile_) {
        CloseHandle(file_);
    }
}

HRESULT MemMappedLockBytes::ReadAt(ULARGE_INTEGER offset, void* buffer, ULONG count, ULONG* read) {
    ULONG done = 0;
    if (offset.QuadPart < region_.ViewSize()) {
        done = static_cast<ULONG>(std::min<std::uint64_t>(count, region_.ViewSize() - offset.QuadPart));
        std::memcpy(buffer, region_.Base() + offset.QuadPart, done);
    }
    if (read != nullptr) {
        *read = done;
    }
    return S_OK;
}

HRESULT MemMappedLockBytes::WriteAt(ULARGE_INTEGER offset, const void* buffer, ULONG count, ULONG* written) {
    if (written != nullptr) {
        *written = 0;
    }
    if (!IsWritableMode(mode_)) {
        return STG_E_ACCESSDENIED;
    }
    std::uint64_t end = offset.QuadPart + count;
    if (end > region_.ViewSize()) {
        // The view grows by whole steps, and never past the maximum.
        std::uint64_t step = region_.Step();
        if (step == 0) {
            return STG_E_MEDIUMFULL;
        }
        std::uint64_t view = region_.ViewSize() + (end - region_.ViewSize() + step - 1) / step * step;
        if (view > region_.Maximum()) {
            return STG_E_MEDIUMFULL;
        }
        try {
            region_.Remap(view, false);
        } catch (const XZEL& error) {
            return static_cast<HRESULT>(error.Code());
        }
    }
    std::memcpy(region_.Base() + offset.QuadPart, buffer, count);
    logicalSize_ = std::max(logicalSize_, end);
    if (written != nullptr) {
        *written = count;
    }
    return S_OK;
}

HRESULT MemMappedLockBytes::Flush() {
    if (region_.ViewSize() != 0 &&
        !FlushViewOfFile(region_.Base(), static_cast<SIZE_T>(region_.ViewSize()))) {
        return HRESULT_FROM_WIN32(GetLastError());
    }
    // The copied pages reach the disk itself, not only the system's cache.
    if (IsWritableMode(mode_) && !FlushFileBuffers(file_)) {
        return HRESULT_FROM_WIN32(GetLastError());
    }
    return S_OK;
}

HRESULT MemMappedLockBytes::SetSize(ULARGE_INTEGER size) {
    if (!IsWritableMode(mode_)) {
        return STG_E_ACCESSDENIED;
    }
    if (region_.Step() != 0 && size.QuadPart > region_.Maximum()) {
        return STG_E_MEDIUMFULL; // beyond the reserved range the view could not stay at its base
    }
    // A size inside the view needs no new mapping: the file is cut to the logical size when it closes.
    if (size.QuadPart > region_.ViewSize()) {
        try {
            region_.Remap(size.QuadPart, true);
        } catch (const XZEL&) {
            return E_FAIL;
        }
    }
    logicalSize_ = size.QuadPart;
    return S_OK;
}

HRESULT MemMappedLockBytes::Stat(STATSTG* stat, DWORD flag) {
    HRESULT hr = StatLockBytesFile(file_, path_, mode_, stat, flag);
    // The size the file holds for its user, measured before a writable view rounded the file up; the file
    // is cut back to it when it closes.
    if (SUCCEEDED(hr)) {
        stat->cbSize.QuadPart = logicalSize_;
    }
    return hr;
}

} // namespace ZEL
