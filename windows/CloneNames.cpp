/*
 * Takes the file name out of a document title and tests names as text alone, without asking the
 * file system.
 */
#include "windows/CloneNames.h"

namespace VexilHorolan {

ZEL::String CloneBaseName(const ZEL::String& title) {
    const int slash = title.FindLastOf(L"\\/");
    // A title that ends in a slash gives an empty name, which IsUsableFileName refuses.
    return slash < 0 ? title : title.Mid(slash + 1);
}

bool IsUsableFileName(const ZEL::String& name) {
    if (name.IsEmpty() || name.FindOneOf(L"\\/:*?\"<>|") >= 0)
        return false;
    for (int i = 0; i < name.Length(); ++i)
        if (name[i] < L' ')
            return false;
    return true;
}

} // namespace VexilHorolan
