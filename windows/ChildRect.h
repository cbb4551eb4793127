// Where a dialog's child control lies.
#pragma once

#include "owl/Geometry.h"

#include <windows.h>

namespace VexilHorolan {

// The rectangle of the dialog's child with that id in the dialog's client coordinates; empty without it.
OWL::TRect ChildRect(HWND dialog, int id);

} // namespace VexilHorolan
