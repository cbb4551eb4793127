// A hardware type's settings subpane as the schedule core uses it: the settings dialog shows it, the
// proxy that made it deletes it.
#pragma once

#include <windows.h>

namespace VexilHorolan {

class SettingsDialog;

class SubpaneWindow {
public:
    virtual ~SubpaneWindow() = default;

    virtual bool CreateSubpaneWindow() = 0;
    virtual void MoveSubpaneWindow(const RECT& rectangle, bool repaint) = 0;

    // What the settings dialog asks of the subpane it shows. The window; null before it is created.
    virtual HWND SubpaneHandle() const { return nullptr; }
    // Writes the subpane's rows into its record; false when they cannot be accepted.
    virtual bool CanCloseSubpane() { return true; }
    virtual void DestroySubpaneWindow() {}
    // The dialog the subpane lives in, for its checks after a row changes.
    virtual void SetOwnerDialog(SettingsDialog*) {}
    // Shows the slots' paths again after they changed.
    virtual void RelayoutNames() {}
};

} // namespace VexilHorolan
