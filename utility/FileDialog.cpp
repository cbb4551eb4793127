/*
 * Passes dialog calls on to Windows and reduces their answers to a bool.
 */
#include "utility/FileDialog.h"

namespace ZEL {

bool ShowOpenFileDialog(OPENFILENAMEW& dialog) {
    return GetOpenFileNameW(&dialog) != FALSE;
}

bool ShowSaveFileDialog(OPENFILENAMEW& dialog) {
    return GetSaveFileNameW(&dialog) != FALSE;
}

bool BrowseForFolder(BROWSEINFOW& browser, String& folder) {
    LPITEMIDLIST item = SHBrowseForFolderW(&browser);
    if (!item)
        return false;
    wchar_t path[MAX_PATH] = {};
    // The path is read before the item list is freed. The folder changes only on success, so a
    // cancelled or pathless choice leaves it as it was.
    const bool named = SHGetPathFromIDListW(item, path) != FALSE;
    IMalloc* allocator = nullptr;
    if (FAILED(SHGetMalloc(&allocator)) || !allocator)
        return false;
    allocator->Free(item);
    allocator->Release();
    if (named)
        folder = path;
    return named;
}

} // namespace ZEL
