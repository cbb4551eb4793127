// The names the settings dialog's file commands work with: the extension rule, the file-type filter of
// the file dialogs, the user's documents folder, and paths compared and tested.
#pragma once

#include "utility/String.h"

namespace VexilHorolan {

// The path with "." and the extension appended, unless its lower-cased copy already ends with them; the
// path keeps its own case.
ZEL::String WithExtension(const ZEL::String& path, const ZEL::String& extension);
// The same for schedule files and for data files.
ZEL::String WithScheduleExtension(const ZEL::String& path);
ZEL::String WithDataFileExtension(const ZEL::String& path);

// The file dialogs' filter list of schedule files: a description, a pattern, two NULs at the end.
const ZEL::String& ScheduleFileFilter();

// False when the system does not name the folder.
bool GetUserDocumentsFolder(ZEL::String& folder);

// Whether something (a file or a folder) has that path.
bool PathExists(const ZEL::String& path);

// A lower-case copy, for comparing paths.
ZEL::String LowerCase(ZEL::String text);

} // namespace VexilHorolan
