/*
 * Writes the new contents to a temporary file, flushes it and only then moves it over the target.
 * The temporary file lies in the target's folder, so the move stays on one volume.
 */
#include "windows/FileReplacement.h"

#include <windows.h>

namespace {

// The folder of path; the current folder when the path names none.
std::wstring FolderOf(const ZEL::String& path) {
    const int slash = path.FindLastOf(L"\\/");
    if (slash < 0)
        return L".";
    // The separator stays for a root: "C:\a.txt" gives "C:\", because "C:" alone would mean the
    // current folder of that drive.
    if (slash == 0 || path[slash - 1] == L':')
        return std::wstring(path.c_str(), slash + 1);
    return std::wstring(path.c_str(), slash);
}

bool WriteWhole(const wchar_t* path, const std::string& bytes) {
    // GetTempFileNameW with a zero number has already created the file, so it is opened as an
    // existing one.
    HANDLE file =
        CreateFileW(path, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool done = bytes.empty() ||
                (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                 written == bytes.size());
    // The call stands before the && so that it runs even after a failed write, as does CloseHandle
    // below.
    done = FlushFileBuffers(file) && done;
    return CloseHandle(file) && done;
}

} // namespace

bool ReplaceFileWith(const ZEL::String& path, const std::string& bytes) {
    if (path.IsEmpty())
        return false;
    wchar_t temporary[MAX_PATH] = {};
    if (!GetTempFileNameW(FolderOf(path).c_str(), L"zel", 0, temporary))
        return false;
    if (WriteWhole(temporary, bytes) &&
        MoveFileExW(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(temporary);
    return false;
}
