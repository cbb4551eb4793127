// Where a dialog's child control lies.
#pragma once

#include "owl/Geometry.h"
#include "owl/Window.h"

#include <windows.h>

namespace VexilHorolan {

// The rectangle of the dialog's child with that id in the dialog's client coordinates; empty without it.
OWL::TRect ChildRect(HWND dialog, int id);
// The window's own rectangle in its parent's client coordinates, for controls that share their id.
OWL::TRect PlaceInParent(const OWL::TWindow& window);

} // namespace VexilHorolan
