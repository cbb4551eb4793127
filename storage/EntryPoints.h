// The ways into the library: a root storage over a caller's lock bytes, or over a file that the library
// opens itself, memory-mapped when asked and possible. Nothing the library throws leaves them.
#pragma once

#include "storage/IZELStorage.h"

#include <cstdint>

namespace ZEL {

// Bits of the options word of the path functions; its low byte is the cluster shift of a new file.
inline constexpr DWORD MapTheFile = 0x80000000;
inline constexpr DWORD QuietOnFullDisk = 0x40000000;
inline constexpr DWORD ShiftBits = 0xFF;

} // namespace ZEL

// A new compound file on the lock bytes; its previous content is overwritten at the first commit.
HRESULT ZELStgCreateStorageOnLockBytes(ILockBytes* lockBytes, DWORD mode, DWORD shift, IZELStorage** root);
// The compound file that the lock bytes holds; with STGM_CREATE a new one.
HRESULT ZELStgOpenStorageOnLockBytes(ILockBytes* lockBytes, DWORD mode, DWORD shift, IZELStorage** root);
// A new compound file at path (a new temporary file when null). With MapTheFile in the options the file is
// mapped with the maximum size and the view size, which is also the growth step.
HRESULT ZELStgCreateDocfile(const wchar_t* path, DWORD mode, DWORD options, std::uint64_t maximum,
                            std::uint64_t view, IZELStorage** root);
// The compound file at path; with STGM_CREATE a new one. A file that cannot be mapped is opened plainly.
HRESULT ZELStgOpenStorage(const wchar_t* path, DWORD mode, DWORD options, std::uint64_t maximum,
                          std::uint64_t view, IZELStorage** root);
