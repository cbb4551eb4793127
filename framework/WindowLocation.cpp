/*
 * Works out where a window goes and keeps it within the desktop work area. PlaceWindow gathers the
 * cursor, the main window's rectangle and the work area; PlacedRect picks the position from them
 * and ends in ClampedRect; SetWindowPos applies the result. The rectangle functions move no window
 * themselves, and the size is kept throughout.
 */
#include "framework/WindowLocation.h"

namespace KYRWindows {

namespace {

RECT MovedTo(const RECT& r, LONG left, LONG top) {
    return {left, top, left + (r.right - r.left), top + (r.bottom - r.top)};
}

RECT DesktopWorkArea() {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

RECT ScreenRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

} // namespace

RECT PlacedRect(const RECT& r, int mode, POINT point, POINT cursor, const RECT* reference,
                const RECT& workArea) {
    RECT placed = r;
    switch (mode) {
    case AtPoint:
        placed = MovedTo(r, point.x, point.y);
        break;
    case AtCursor:
        placed = MovedTo(r, cursor.x, cursor.y);
        break;
    case Centred: {
        const RECT& over = reference ? *reference : workArea;
        LONG centreX = (over.left + over.right) / 2;
        LONG centreY = (over.top + over.bottom) / 2;
        // A window 200 wide over a reference from 100 to 500 gets the centre 300 and so the left
        // edge 200.
        placed = MovedTo(r, centreX - (r.right - r.left) / 2, centreY - (r.bottom - r.top) / 2);
        break;
    }
    default:
        break;
    }
    return ClampedRect(placed, workArea);
}

RECT ClampedRect(RECT r, const RECT& workArea) {
    if (r.bottom > workArea.bottom)
        OffsetRect(&r, 0, workArea.bottom - r.bottom);
    if (r.right > workArea.right)
        OffsetRect(&r, workArea.right - r.right, 0);
    // Top and left come last so that they win for a window larger than the area: 900 to 2100 in an
    // area of 0 to 1000 moves to -200 to 1000, then to 0 to 1200.
    if (r.top < workArea.top)
        OffsetRect(&r, 0, workArea.top - r.top);
    if (r.left < workArea.left)
        OffsetRect(&r, workArea.left - r.left, 0);
    return r;
}

void ClampToWorkArea(RECT& r) {
    r = ClampedRect(r, DesktopWorkArea());
}

void PlaceWindow(POINT point, HWND window, int mode, HWND mainWindow) {
    POINT cursor{};
    GetCursorPos(&cursor);
    RECT reference{};
    bool hasReference = mainWindow && GetWindowRect(mainWindow, &reference);
    RECT r = PlacedRect(ScreenRect(window), mode, point, cursor, hasReference ? &reference : nullptr,
                        DesktopWorkArea());
    SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

POINT WindowTopLeft(HWND window) {
    RECT r = ScreenRect(window);
    return {r.left, r.top};
}

void PlaceWindowInWorkArea(HWND window, WindowLocation* location, HWND mainWindow) {
    // With a location only the mode is recorded; the window is not moved here.
    if (location)
        location->placementMode = Centred;
    else
        PlaceWindow({0, 0}, window, Centred, mainWindow);
}

} // namespace KYRWindows
