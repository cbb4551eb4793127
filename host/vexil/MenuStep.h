// The script step that chooses a menu entry as a user would: menu "Setup|<title>".
#pragma once

#include "host/vexil/Script.h"

#include <windows.h>

// The menu of the main window is opened (its entries' states are asked for) and the entry is chosen
// when it is enabled; its command runs before the next step (inside a dialog it opens, the next steps
// run). The step fails for a missing or greyed entry.
void AddMenuStep(Script& script, HWND mainWindow);
