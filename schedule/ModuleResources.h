// The module's own resources: its instance handle and the texts of its string table.
#pragma once

#include "utility/String.h"

#include <windows.h>

namespace VexilHorolan {

// The module that holds this code, valid from before the static initialisers run.
HINSTANCE ModuleInstance();

// A text of the module's string table with brand substitution, loaded on first use and kept for the life
// of the process; empty when the table has no such text.
const ZEL::String& ModuleText(UINT id);

} // namespace VexilHorolan
