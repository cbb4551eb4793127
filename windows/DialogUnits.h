// Dialog units of a dialog in pixels.
#pragma once

#include "owl/Geometry.h"

#include <windows.h>

// The pixels of 4 horizontal and 8 vertical dialog units of the dialog.
OWL::TSize DialogBaseUnitSize(HWND dialog);
// Horizontal and vertical dialog units in pixels, with integer division toward zero.
int HorizontalDialogUnitsToPixels(int units, const OWL::TSize& baseUnitSize);
int VerticalDialogUnitsToPixels(int units, const OWL::TSize& baseUnitSize);
