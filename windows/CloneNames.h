// The names of a clone's new data files, taken from the titles of the schedule's documents.
#pragma once

#include "utility/String.h"

namespace VexilHorolan {

// The file-name part of a document title: the text after its last backslash or slash.
ZEL::String CloneBaseName(const ZEL::String& title);

// False for an empty name and for a name with a control character or one of \ / : * ? " < > |.
bool IsUsableFileName(const ZEL::String& name);

} // namespace VexilHorolan
