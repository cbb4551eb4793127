/*
 * Translates structured storage open modes into CreateFileW arguments, and describes an open file
 * as a STATSTG. The path is both input and output: it comes back full and normalised, even when
 * the open fails.
 */
#include "storage/FileOpenAndStat.h"

#include "storage/XLockBytesCreate.h"
#include "utility/PathNames.h"

#include <cwchar>

namespace ZEL {

HANDLE OpenLockBytesFile(String& path, DWORD mode, bool create) {
    MakeFullPath(path);
    DWORD access = GENERIC_READ | (IsWritableMode(mode) ? GENERIC_WRITE : 0);
    DWORD share = 0;
    // The sharing modes are not separate bits: STGM_SHARE_DENY_READ is 0x30 and contains the 0x20
    // of STGM_SHARE_DENY_WRITE, so both bits are compared.
    if ((mode & STGM_SHARE_DENY_NONE) || (mode & 0x30) == STGM_SHARE_DENY_WRITE) {
        share |= FILE_SHARE_READ;
    }
    if (mode & STGM_SHARE_DENY_NONE) {
        share |= FILE_SHARE_WRITE;
    }
    // Without STGM_CREATE a create fails on an existing file and an open fails on a missing one.
    DWORD disposition = create ? (mode & STGM_CREATE ? CREATE_ALWAYS : CREATE_NEW)
                               : (mode & STGM_CREATE ? CREATE_ALWAYS : OPEN_EXISTING);
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    if (create && (mode & STGM_DELETEONRELEASE)) {
        attributes |= FILE_FLAG_DELETE_ON_CLOSE;
    }
    HANDLE file = CreateFileW(path.c_str(), access, share, nullptr, disposition, attributes, nullptr);
    // Saved before NormalisePath, which could change the last error; it means something only when
    // the handle is invalid.
    DWORD error = GetLastError();
    NormalisePath(path);
    if (file == INVALID_HANDLE_VALUE) {
        throw XLockBytesCreate(HRESULT_FROM_WIN32(error));
    }
    return file;
}

HRESULT StatLockBytesFile(HANDLE file, const String& path, DWORD mode, STATSTG* stat, DWORD flag) {
    *stat = {};
    HRESULT hr = S_OK;
    if (!(flag & STATFLAG_NONAME)) {
        std::size_t bytes = (std::size_t(path.Length()) + 1) * sizeof(wchar_t);
        stat->pwcsName = static_cast<LPOLESTR>(CoTaskMemAlloc(bytes));
        if (stat->pwcsName != nullptr) {
            std::wmemcpy(stat->pwcsName, path.c_str(), std::size_t(path.Length()) + 1);
        } else {
            // The remaining fields are still filled in, and the error is returned at the end with
            // a null name.
            hr = STG_E_INSUFFICIENTMEMORY;
        }
    }
    stat->type = STGTY_LOCKBYTES;
    stat->grfMode = mode;
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file, &size) || !GetFileTime(file, &stat->ctime, &stat->atime, &stat->mtime)) {
        HRESULT error = HRESULT_FROM_WIN32(GetLastError());
        CoTaskMemFree(stat->pwcsName); // a failed Stat hands out nothing to free
        stat->pwcsName = nullptr;
        return error;
    }
    stat->cbSize.QuadPart = static_cast<ULONGLONG>(size.QuadPart);
    return hr;
}

} // namespace ZEL
