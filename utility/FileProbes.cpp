/*
 * Answers file questions from the attributes, so a directory also counts as existing, and gets
 * temporary names by letting Windows create the file.
 */
#include "utility/FileProbes.h"

#include "utility/PathNames.h"

#include <windows.h>

namespace ZEL {

bool FileExists(const String& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsFileReadOnly(const String& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    // The failure value has every bit set, so it would pass the read-only test alone.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

bool MakeTempFileName(const String& path, const String& prefix, String& name, bool keep) {
    int slash = path.FindLastOf(L"\\");
    String folder = slash < 0 ? String(L".") : path.Mid(0, slash);
    wchar_t created[PathBufferSize];
    if (GetTempFileNameW(folder.c_str(), prefix.c_str(), 0, created) == 0) {
        return false;
    }
    // The name is handed out even when the deletion below fails.
    name = created;
    return keep || DeleteFileW(created) != 0;
}

} // namespace ZEL
