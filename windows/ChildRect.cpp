/*
 * GetWindowRect answers in screen coordinates, so both functions map the rectangle's two corners,
 * from the screen (a null source window) to the client area it is wanted in.
 */
#include "windows/ChildRect.h"

namespace VexilHorolan {

OWL::TRect ChildRect(HWND dialog, int id) {
    RECT rect{};
    if (HWND child = GetDlgItem(dialog, id)) {
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    }
    return OWL::TRect(rect);
}

OWL::TRect PlaceInParent(const OWL::TWindow& window) {
    RECT rect = window.GetWindowRect();
    MapWindowPoints(nullptr, window.GetParentH(), reinterpret_cast<POINT*>(&rect), 2);
    return OWL::TRect(rect);
}

} // namespace VexilHorolan
