// The owner window of the module's message boxes and dialogs.
#pragma once

#include <windows.h>

namespace OWL {
class TWindow;
}

// The owner of the module's message boxes and dialogs: the host's main window, else the first top-level
// window of this process; null when there is neither.
HWND GetDialogParentWindow();
// The window object of GetDialogParentWindow(); null when it is not one of the layer's.
OWL::TWindow* GetDialogParentWindowPtr();
