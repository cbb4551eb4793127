/*
 * Takes one snapshot of the process's non-child windows in the constructor; the lookups then read
 * the list from its back without enumerating again.
 */
#include "desktop/TopmostWindow.h"
#include "owl/Window.h"

TopmostWindow::TopmostWindow(int scope) {
    LPARAM list = reinterpret_cast<LPARAM>(&entries_);
    if (scope == AllTopLevel)
        EnumWindows(Collect, list);
    else if (scope == CurrentThread)
        EnumThreadWindows(GetCurrentThreadId(), Collect, list);
}

BOOL CALLBACK TopmostWindow::Collect(HWND window, LPARAM list) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // TRUE also for a window that is passed over, since FALSE would end the enumeration.
    if (process != GetCurrentProcessId())
        return TRUE;
    if (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)
        return TRUE;
    reinterpret_cast<std::list<WindowEntry>*>(list)->push_front({IsWindowEnabled(window) != 0, window});
    return TRUE;
}

HWND TopmostWindow::FirstVisible() {
    // Hidden entries are removed for good, so later calls of First and FirstWindowPtr start at the
    // window found here.
    while (!entries_.empty() && !(GetWindowLongW(entries_.back().window, GWL_STYLE) & WS_VISIBLE))
        entries_.pop_back();
    return First();
}

OWL::TWindow* TopmostWindow::FirstWindowPtr() const {
    return OWL::TWindow::GetWindowPtr(First());
}
