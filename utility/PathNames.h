// Turning user paths into canonical ones: full paths, the long form of their last component, lower case.
// Paths are at most 259 characters; a longer one makes the operation fail instead of being cut.
#pragma once

#include "utility/String.h"

#include <objidl.h>

namespace ZEL {

inline constexpr int PathBufferSize = 260;

// Replaces path by its full path; false (path unchanged) for an empty path or when that fails.
bool MakeFullPath(String& path);
// Replaces the last component of path by the name the file system reports for it (long form, stored case);
// false (path unchanged) when nothing matches or the path holds a wildcard.
bool ResolveLongName(String& path);
inline bool GetLongFileName(String& path) {
    return ResolveLongName(path);
}
// MakeFullPath, then ResolveLongName and lower case; answers ResolveLongName's result, false when the full
// path could not be made.
bool NormalisePath(String& path);
// The name that the storage's Stat reports, normalised when asked; false for a null storage or a failed Stat.
bool StorageFileName(IStorage* storage, String& name, bool normalise);
// The host application's folder joined with a relative path; the relative path itself when the host's
// executable name cannot be read or the joined path would be too long.
String HostRelativePath(const String& relative);

} // namespace ZEL
