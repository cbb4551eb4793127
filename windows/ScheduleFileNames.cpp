/*
 * Completes file names with their extension, builds the file dialogs' filter and looks up folders
 * and paths. Both extension rules go through WithExtension, which compares lower-case copies but
 * keeps the caller's spelling.
 */
#include "windows/ScheduleFileNames.h"
#include "schedule/HoroFileClassObj.h"
#include "schedule/ModuleResources.h"
#include "utility/FormatStream.h"

#include <windows.h>

#include <shlobj.h>

namespace VexilHorolan {

namespace {
constexpr UINT FilterText = 117;
} // namespace

ZEL::String WithExtension(const ZEL::String& path, const ZEL::String& extension) {
    const ZEL::String ending = ZEL::String(L".").Append(extension);
    const ZEL::String lower = LowerCase(path);
    const ZEL::String lowerEnding = LowerCase(ending);
    // With zelvxl, run.ZELVXL has tail 3 and comes back unchanged, while run.txt becomes
    // run.txt.zelvxl. A negative tail means the path is shorter than the ending.
    const int tail = lower.Length() - lowerEnding.Length();
    if (tail >= 0 && lower.Mid(tail) == lowerEnding)
        return path;
    return ZEL::String(path).Append(ending);
}

ZEL::String WithScheduleExtension(const ZEL::String& path) {
    return WithExtension(path, HoroFileExtension());
}

ZEL::String WithDataFileExtension(const ZEL::String& path) {
    return WithExtension(path, L"zelvxl");
}

const ZEL::String& ScheduleFileFilter() {
    static const ZEL::String filter = [] {
        // The description shows the pattern in parentheses, and the pattern follows it.
        ZEL::OFormatStringStream text(ModuleText(FilterText));
        text << L"*.zelhoro" << L"*.zelhoro";
        ZEL::String list = text.str();
        // The dialog wants nulls between filter entries, so each underscore in the text, wherever
        // it stands, becomes one.
        list.Replace(L'_', L'\0');
        return list;
    }();
    return filter;
}

bool GetUserDocumentsFolder(ZEL::String& folder) {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path)))
        return false;
    folder = path;
    return true;
}

bool PathExists(const ZEL::String& path) {
    // True for a folder as well as for a file.
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

ZEL::String LowerCase(ZEL::String text) {
    text.MakeLower();
    return text;
}

} // namespace VexilHorolan
