// A hardware type's settings subpane as the schedule core uses it: the settings dialog shows it, the
// proxy that made it deletes it.
#pragma once

#include <windows.h>

namespace VexilHorolan {

class SubpaneWindow {
public:
    virtual ~SubpaneWindow() = default;

    virtual bool CreateSubpaneWindow() = 0;
    virtual void MoveSubpaneWindow(const RECT& rectangle, bool repaint) = 0;
};

} // namespace VexilHorolan
