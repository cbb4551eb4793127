// Path and text helpers of schedule files, shared by the reader and the settings dialog.
#pragma once

#include "utility/String.h"

namespace VexilHorolan {

// The text before the last backslash; the whole path when it has none.
ZEL::String GetFolderPart(const ZEL::String& path);
// The text after the last backslash; the whole path when it has none.
ZEL::String GetFileNamePart(const ZEL::String& path);
// Every occurrence of find replaced, from left to right; inserted text is not searched again. An empty
// find leaves the source as it is.
ZEL::String ReplaceAll(const ZEL::String& source, const ZEL::String& find, const ZEL::String& replacement);

} // namespace VexilHorolan
