/*
 * Builds and normalises paths with Windows calls over fixed buffers of PathBufferSize characters.
 * The normalising functions work in steps: full path first, then the stored name of the last
 * component, then lower case.
 */
#include "utility/PathNames.h"

#include <windows.h>

#include <cstdlib>
#include <cwchar>

namespace ZEL {

bool MakeFullPath(String& path) {
    if (path.IsEmpty()) {
        return false;
    }
    wchar_t full[PathBufferSize];
    DWORD n = GetFullPathNameW(path.c_str(), PathBufferSize, full, nullptr);
    // On success n excludes the terminator; when the buffer is too small it is the size needed. So
    // 259 characters pass, and a longer path is caught by n >= 260.
    if (n == 0 || n >= PathBufferSize) {
        return false;
    }
    path = full;
    return true;
}

bool ResolveLongName(String& path) {
    // FindFirstFileW would take a wildcard as a pattern and report whichever file matched first.
    if (path.FindOneOf(L"*?") >= 0) {
        return false;
    }
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    FindClose(search);
    int slash = path.FindLastOf(L"\\");
    if (slash < 0) {
        path = found.cFileName;
    } else {
        // Keeps the folder with its backslash: in "C:\DOCS\REPORT~1.TXT" the last one is at 7, so
        // 8 characters stay.
        String resolved = path.Mid(0, slash + 1);
        resolved.Append(found.cFileName);
        path = resolved;
    }
    return true;
}

bool NormalisePath(String& path) {
    if (!MakeFullPath(path)) {
        return false;
    }
    bool resolved = ResolveLongName(path);
    // Lower case comes last because the resolved name brings its stored case. When only the
    // resolving fails, path has still become a full, lower-case path although the answer is false.
    path.MakeLower();
    return resolved;
}

bool StorageFileName(IStorage* storage, String& name, bool normalise) {
    if (storage == nullptr) {
        return false;
    }
    STATSTG stat = {};
    // STATFLAG_DEFAULT makes Stat allocate the name, which the caller must free with the COM
    // allocator.
    if (FAILED(storage->Stat(&stat, STATFLAG_DEFAULT))) {
        return false;
    }
    name = stat.pwcsName;
    IMalloc* allocator = nullptr;
    if (SUCCEEDED(CoGetMalloc(1, &allocator))) {
        allocator->Free(stat.pwcsName);
        allocator->Release();
    }
    // A failed normalisation does not change the answer; the name is then left as far as the steps
    // got.
    if (normalise && MakeFullPath(name)) {
        ResolveLongName(name);
        name.MakeLower();
    }
    return true;
}

String HostRelativePath(const String& relative) {
    wchar_t executable[PathBufferSize];
    DWORD n = GetModuleFileNameW(nullptr, executable, PathBufferSize);
    // A name that was cut to fit returns the full buffer size, so this catches it as well.
    if (n == 0 || n >= PathBufferSize) {
        return relative;
    }
    wchar_t drive[_MAX_DRIVE], hostFolder[_MAX_DIR], folder[_MAX_DIR], file[_MAX_FNAME], extension[_MAX_EXT];
    // Takes drive and folder from the executable, and folder, file and extension from relative.
    // "C:\App\host.exe" with "Data\a.ini" gives "C:\App\Data\a.ini".
    if (_wsplitpath_s(executable, drive, _MAX_DRIVE, hostFolder, _MAX_DIR, nullptr, 0, nullptr, 0) != 0 ||
        _wsplitpath_s(relative.c_str(), nullptr, 0, folder, _MAX_DIR, file, _MAX_FNAME, extension,
                      _MAX_EXT) != 0 ||
        wcscat_s(hostFolder, folder) != 0) {
        return relative;
    }
    wchar_t joined[PathBufferSize];
    if (_wmakepath_s(joined, PathBufferSize, drive, hostFolder, file, extension) != 0) {
        return relative;
    }
    return String(joined);
}

} // namespace ZEL
