// The top-level windows of this process, with their enabled state.
#pragma once

#include <windows.h>

#include <list>

namespace OWL {
class TWindow;
}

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
    // Any other scope leaves the list empty.
    explicit TopmostWindow(int scope);
    virtual ~TopmostWindow() = default;

    // The window met first; null when the list is empty.
    HWND First() const { return entries_.empty() ? nullptr : entries_.back().window; }
    // Drops the windows met first while they are hidden; the first visible one, null when none is.
    HWND FirstVisible();
    // The window object of First(); null when there is none or the window is not one of the layer's.
    OWL::TWindow* FirstWindowPtr() const;
    const std::list<WindowEntry>& Entries() const { return entries_; }

private:
    static BOOL CALLBACK Collect(HWND window, LPARAM list);

    std::list<WindowEntry> entries_;
};
