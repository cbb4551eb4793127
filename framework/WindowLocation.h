// Placing top-level windows: centred on a reference window, at the cursor or at a point, and always
// inside the desktop work area.
//
// The reference of a centred window is the main window of the window's application; callers that know
// no such window pass null, and the work area is taken instead.
#pragma once

#include <windows.h>

namespace KYRWindows {

enum PlacementMode : int { Centred = 0, AtCursor = 1, AtPoint = 2 };

// A window that places itself: PlaceWindowInWorkArea only sets its mode.
class WindowLocation {
public:
    virtual ~WindowLocation() = default;
    int placementMode = Centred;
};

// Where a window of rectangle r goes (mode Centred uses the reference, or the work area when there is
// none), clamped into the work area.
RECT PlacedRect(const RECT& r, int mode, POINT point, POINT cursor, const RECT* reference,
                const RECT& workArea);
// Moves r into the work area: bottom, right, top, then left, so a rectangle larger than the work area
// ends at its top-left corner.
RECT ClampedRect(RECT r, const RECT& workArea);

// The same on the real desktop.
void ClampToWorkArea(RECT& r);
void PlaceWindow(POINT point, HWND window, int mode, HWND mainWindow);
POINT WindowTopLeft(HWND window);
// A WindowLocation is set to centre and left to place itself; any other window is centred now.
void PlaceWindowInWorkArea(HWND window, WindowLocation* location, HWND mainWindow);

// A placement to carry out later.
struct PlacementRequest {
    HWND window;
    int mode;
    POINT point;

    PlacementRequest(HWND w, int m) : window(w), mode(m), point{0, 0} {}
    PlacementRequest(HWND w, POINT p) : window(w), mode(AtPoint), point(p) {}
    void PlaceAt(POINT p) {
        mode = AtPoint;
        point = p;
    }
    void Centre() { mode = Centred; }
    void Apply(HWND mainWindow) const { PlaceWindow(point, window, mode, mainWindow); }
};

} // namespace KYRWindows
