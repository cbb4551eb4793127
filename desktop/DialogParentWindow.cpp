/*
 * Finds the owner window for dialogs and maps it to its window object, asking the framework first
 * and the process's window list second.
 */
#include "desktop/DialogParentWindow.h"
#include "desktop/TopmostWindow.h"
#include "framework/FrameworkAccess.h"
#include "owl/Window.h"

HWND GetDialogParentWindow() {
    HWND window = nullptr;
    try {
        if (IKYRApplication* application = KYRGetApplication())
            application->GetMainWindow(&window);
    } catch (...) {
        // No framework: fall back to a window of this process.
    }
    if (!window)
        window = TopmostWindow().First();
    return window;
}

OWL::TWindow* GetDialogParentWindowPtr() {
    return OWL::TWindow::GetWindowPtr(GetDialogParentWindow());
}
