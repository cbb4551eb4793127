// Whole transfers through a lock bytes: a failure or a short transfer is thrown as XZEL.
#pragma once

#include <objidl.h>

#include <cstdint>

namespace ZEL {

// Reads exactly count bytes; the lock bytes' failure is thrown with its code, a short read with shortCode.
void ReadExact(ILockBytes* lockBytes, std::uint64_t offset, void* buffer, ULONG count, HRESULT shortCode);
// Writes exactly count bytes; a failure is thrown with its code, a short write as E_FAIL.
void WriteExact(ILockBytes* lockBytes, std::uint64_t offset, const void* buffer, ULONG count);
// The size of the lock bytes as its Stat reports it; a failure is thrown with its code.
std::uint64_t LockBytesSize(ILockBytes* lockBytes);

} // namespace ZEL
