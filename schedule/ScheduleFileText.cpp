/*
 * Splits paths at their last backslash, a forward slash not counting, and replaces text.
 */
#include "schedule/ScheduleFileText.h"

namespace VexilHorolan {

ZEL::String GetFolderPart(const ZEL::String& path) {
    const int slash = path.FindLastOf(L"\\");
    // C:\a\b.txt gives C:\a, without the closing backslash.
    return slash < 0 ? path : path.Mid(0, slash);
}

ZEL::String GetFileNamePart(const ZEL::String& path) {
    const int slash = path.FindLastOf(L"\\");
    return slash < 0 ? path : path.Mid(slash + 1);
}

ZEL::String ReplaceAll(const ZEL::String& source, const ZEL::String& find, const ZEL::String& replacement) {
    // An empty find would match without moving from onward, and the loop would not end.
    if (find.IsEmpty())
        return source;
    ZEL::String result;
    int from = 0;
    for (int at = source.Find(find.c_str()); at >= 0; at = source.Find(find.c_str(), from)) {
        result.Append(source, from, at - from);
        result.Append(replacement);
        from = at + find.Length();
    }
    result.Append(source, from, source.Length() - from);
    return result;
}

} // namespace VexilHorolan
