/*
 * Wraps ILockBytes calls so that callers get a complete result or an XZEL exception and need not
 * check codes or byte counts themselves.
 */
#include "storage/LockBytesIo.h"

#include "storage/AllocatorDetail.h"

namespace ZEL {

using AllocatorDetail::At;

void ReadExact(ILockBytes* lockBytes, std::uint64_t offset, void* buffer, ULONG count, HRESULT shortCode) {
    // Starts at zero, so for a non-zero count a call that succeeds without storing what it read is
    // treated as a short transfer.
    ULONG done = 0;
    HRESULT hr = lockBytes->ReadAt(At(offset), buffer, count, &done);
    if (FAILED(hr)) {
        throw XZEL(hr);
    }
    if (done != count) {
        throw XZEL(shortCode);
    }
}

void WriteExact(ILockBytes* lockBytes, std::uint64_t offset, const void* buffer, ULONG count) {
    ULONG done = 0;
    HRESULT hr = lockBytes->WriteAt(At(offset), buffer, count, &done);
    if (FAILED(hr)) {
        throw XZEL(hr);
    }
    if (done != count) {
        throw XZEL(E_FAIL);
    }
}

std::uint64_t LockBytesSize(ILockBytes* lockBytes) {
    STATSTG stat = {};
    HRESULT hr = lockBytes->Stat(&stat, STATFLAG_NONAME);
    if (FAILED(hr)) {
        throw XZEL(hr);
    }
    return stat.cbSize.QuadPart;
}

} // namespace ZEL
