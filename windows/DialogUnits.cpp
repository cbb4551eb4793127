/*
 * Measures a rectangle of 4 by 8 dialog units and scales by it: with a base width of 6 pixels, 10
 * units give 60 / 4 = 15.
 */
#include "windows/DialogUnits.h"

OWL::TSize DialogBaseUnitSize(HWND dialog) {
    RECT rect{0, 0, 4, 8};
    MapDialogRect(dialog, &rect);
    return {int(rect.right), int(rect.bottom)};
}

int HorizontalDialogUnitsToPixels(int units, const OWL::TSize& baseUnitSize) {
    return units * baseUnitSize.cx / 4;
}

int VerticalDialogUnitsToPixels(int units, const OWL::TSize& baseUnitSize) {
    return units * baseUnitSize.cy / 8;
}
