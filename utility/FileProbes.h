// Small questions about files, and temporary file names.
#pragma once

#include "utility/String.h"

namespace ZEL {

bool FileExists(const String& path);
bool IsFileReadOnly(const String& path);
// A unique new file in the folder of path (the current folder when path has no "\"), named with prefix.
// Unless keep is set the file is deleted again and the result is whether that worked.
bool MakeTempFileName(const String& path, const String& prefix, String& name, bool keep);

} // namespace ZEL
