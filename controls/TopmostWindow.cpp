/*
 * Collects the process's non-child windows through a Windows enumeration callback, and falls back
 * on that list when the framework supplies no main window to own a dialog.
 */
#include "controls/TopmostWindow.h"
#include "framework/FrameworkAccess.h"

TopmostWindow::TopmostWindow(int scope) {
    LPARAM list = reinterpret_cast<LPARAM>(&entries_);
    // A scope that is neither value enumerates nothing and leaves the list empty.
    if (scope == AllTopLevel)
        EnumWindows(Collect, list);
    else if (scope == CurrentThread)
        EnumThreadWindows(GetCurrentThreadId(), Collect, list);
}

BOOL CALLBACK TopmostWindow::Collect(HWND window, LPARAM list) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // Skipped windows also return TRUE, because FALSE would end the enumeration.
    if (process != GetCurrentProcessId())
        return TRUE;
    if (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)
        return TRUE;
    reinterpret_cast<std::list<WindowEntry>*>(list)->push_front({IsWindowEnabled(window) != 0, window});
    return TRUE;
}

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
