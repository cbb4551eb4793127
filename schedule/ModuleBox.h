// The schedule core's message boxes: text and caption from the module's string table.
#pragma once

#include <windows.h>

namespace VexilHorolan {

// Owned by the window that parents the module's dialogs; the answer of the box.
int ShowModuleBox(UINT captionId, UINT textId, UINT style);
// The same with an owner of the caller's choosing.
int ShowModuleBox(HWND owner, UINT captionId, UINT textId, UINT style);

} // namespace VexilHorolan
