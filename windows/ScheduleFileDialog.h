// The common file dialogs of schedule files, as Load and Save Schedule run them.
#pragma once

#include "utility/String.h"

#include <windows.h>

namespace VexilHorolan {

// The open dialog over owner, starting in folder; true with the chosen path.
bool ChooseScheduleToLoad(HWND owner, const ZEL::String& folder, ZEL::String& chosen);

// The save dialog over owner, starting in folder; true with the chosen path, the schedule extension
// appended as the extension rule says. Replacing a file that exists under that final name is asked
// first; No shows the dialog again.
bool ChooseScheduleToSave(HWND owner, const ZEL::String& folder, ZEL::String& chosen);

} // namespace VexilHorolan
