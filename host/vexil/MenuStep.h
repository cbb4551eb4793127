// The script step that chooses a menu entry as a user would: menu "Setup|<title>".
#pragma once

#include "host/vexil/Script.h"

#include <windows.h>

// The menu of the main window is opened (its entries' states are asked for), the entry is chosen when
// it is enabled, and the messages that follow are handled. The step fails for a missing or greyed entry.
void AddMenuStep(Script& script, HWND mainWindow);
