// The top-level windows of this process, with their enabled state.
#pragma once

#include <windows.h>

#include <list>

struct WindowEntry {
    bool enabled;
    HWND window;
};

// Windows of this process that are not child windows. The enumeration inserts each window at the front,
// so the back of the list holds the window met first: the topmost one in Z order.
class TopmostWindow {
public:
    enum Scope { AllTopLevel = 1, CurrentThread = 2 };

    TopmostWindow() : TopmostWindow(AllTopLevel) {}
    explicit TopmostWindow(int scope);
    virtual ~TopmostWindow() = default;

    // The window met first; null when the list is empty.
    HWND First() const { return entries_.empty() ? nullptr : entries_.back().window; }
    const std::list<WindowEntry>& Entries() const { return entries_; }

private:
    static BOOL CALLBACK Collect(HWND window, LPARAM list);

    std::list<WindowEntry> entries_;
};

// The owner of the module's message boxes and dialogs: the host's main window, else the first top-level
// window of this process; null when there is neither.
HWND GetDialogParentWindow();
