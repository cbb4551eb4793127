// Placing top-level windows in the work area.
#include "framework/WindowLocation.h"

#include <gtest/gtest.h>

namespace {

using namespace KYRWindows;

// Tests window placement first as plain arithmetic on rectangles, then with real windows on the
// desktop. The real windows are placed relative to the current work area, so the expectations hold
// wherever the taskbar is. RECT has no comparison of its own, hence this operator.
bool operator==(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != 0;
}

TEST(WindowLocation, PlacementsInAWorkArea) {
    const RECT workArea{0, 0, 1000, 700};
    // The odd sizes make centring round down: (1001 - 100) / 2 gives 450 and (601 - 80) / 2 gives
    // 260. Without a reference the work area is used, and (700 - 80) / 2 gives 310.
    const RECT reference{0, 0, 1001, 601};
    // 100 by 80. Its position matters only for mode 7, which is none of the named placements and
    // must leave the rectangle as it is.
    const RECT window{5, 5, 105, 85};
    struct Case {
        int mode;
        POINT point;
        const RECT* reference;
        RECT expected;
    } cases[] = {
        {Centred, {}, &reference, {450, 260, 550, 340}},
        {Centred, {}, nullptr, {450, 310, 550, 390}},
        {AtCursor, {}, nullptr, {30, 40, 130, 120}},
        {AtPoint, {200, 100}, nullptr, {200, 100, 300, 180}},
        // A right edge beyond the work area is pulled back to it; so is a bottom edge.
        {AtPoint, {950, 680}, nullptr, {900, 620, 1000, 700}},
        {AtPoint, {-20, -30}, nullptr, {0, 0, 100, 80}},
        {7, {}, nullptr, window},
    };
    for (const Case& c : cases) {
        // The cursor position is passed in as {30, 40}, so the result does not depend on the real
        // mouse.
        RECT placed = PlacedRect(window, c.mode, c.point, {30, 40}, c.reference, workArea);
        EXPECT_TRUE(placed == c.expected) << c.mode << ": " << placed.left << "," << placed.top;
    }
}

TEST(WindowLocation, ARectangleLargerThanTheWorkAreaEndsAtItsTopLeftCorner) {
    // The rectangle is 1200 wide and the work area 990. Pulling the right edge back to 1000 would
    // put the left edge at -200, so the top left corner has to win.
    RECT placed = ClampedRect({-50, -60, 1150, 900}, {10, 20, 1000, 700});
    EXPECT_EQ(placed.left, 10);
    EXPECT_EQ(placed.top, 20);
    EXPECT_EQ(placed.right - placed.left, 1200);
}

class TopLevelWindow {
public:
    TopLevelWindow(int x, int y, int width, int height) {
        // A popup without a border, so the window rectangle is exactly the size asked for.
        handle = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, x, y, width, height, nullptr, nullptr, nullptr,
                                 nullptr);
    }
    ~TopLevelWindow() { DestroyWindow(handle); }
    RECT Rect() const {
        RECT r{};
        GetWindowRect(handle, &r);
        return r;
    }
    HWND handle;
};

TEST(WindowLocation, RealWindowsAreCentredOnTheMainWindowAndKeptInTheWorkArea) {
    RECT workArea{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    TopLevelWindow main(workArea.left + 100, workArea.top + 100, 400, 300);
    TopLevelWindow placed(workArea.left, workArea.top, 100, 80);
    // The main window's centre lies 300 right of and 250 below the work area's corner; taking off
    // half of 100 by 80 gives 250 and 210.
    PlaceWindow({}, placed.handle, Centred, main.handle);
    EXPECT_TRUE(placed.Rect() ==
                (RECT{workArea.left + 250, workArea.top + 210, workArea.left + 350, workArea.top + 290}));

    // Only 10 pixels would fit, so the window has to be moved 90 to the left.
    PlaceWindow({workArea.right - 10, workArea.top}, placed.handle, AtPoint, nullptr);
    EXPECT_EQ(placed.Rect().right, workArea.right);
    EXPECT_EQ(WindowTopLeft(placed.handle).x, workArea.right - 100);

    PlacementRequest request(placed.handle, POINT{workArea.left + 5, workArea.top + 6});
    request.Apply(nullptr);
    EXPECT_EQ(WindowTopLeft(placed.handle).x, workArea.left + 5);
    EXPECT_EQ(WindowTopLeft(placed.handle).y, workArea.top + 6);
}

TEST(WindowLocation, AWindowThatPlacesItselfIsOnlyToldToCentre) {
    TopLevelWindow window(3, 4, 50, 40);
    WindowLocation location;
    location.placementMode = AtPoint;
    RECT before = window.Rect();
    // Only the mode stored in location changes, from AtPoint to Centred; the window itself must
    // not have moved.
    PlaceWindowInWorkArea(window.handle, &location, nullptr);
    EXPECT_EQ(location.placementMode, Centred);
    EXPECT_TRUE(window.Rect() == before);
}

} // namespace
