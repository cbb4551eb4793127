// How the lock bytes open their file: the path made full, the access, sharing and creation that an open
// mode asks for, and the path kept in its normalised form.
#pragma once

#include "utility/String.h"

#include <windows.h>

namespace ZEL {

// Opens or creates the file for a lock bytes and normalises path (full, long last component, lower case).
// Throws XLockBytesCreate with the Windows error when the file cannot be opened.
HANDLE OpenLockBytesFile(String& path, DWORD mode, bool create);

// Whether an open mode asks for writing.
inline bool IsWritableMode(DWORD mode) {
    return (mode & (STGM_WRITE | STGM_READWRITE)) != 0;
}

// The STATSTG of a lock bytes on a file: its name (unless STATFLAG_NONAME), mode, size and times.
HRESULT StatLockBytesFile(HANDLE file, const String& path, DWORD mode, STATSTG* stat, DWORD flag);

} // namespace ZEL
