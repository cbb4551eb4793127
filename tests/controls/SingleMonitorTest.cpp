// Placement on a system without the multi-monitor functions: the test's own library stands in for
// "user32.dll" before any placement call of the program and lacks both functions.
#include "desktop/MultiMonitorDLL.h"
#include "desktop/WorkArea.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using ZELLinkingUtils::MultiMonitorDLL;

namespace {

// Replaces the library wrapper with one that finds no function and checks that placement falls
// back to the screen size and the primary work area. The replacement happens during static
// initialisation, before a test can trigger a lookup, and the wrapper counts the lookups by name.
class WithoutMonitorFunctions : public MultiMonitorDLL {
public:
    mutable std::map<std::string, int> lookups;
    FARPROC GetProcAddress(const char* name) const override {
        ++lookups[name];
        return nullptr;
    }
};

// A local static is constructed on first use, so it is ready when the initialiser below asks for
// it.
WithoutMonitorFunctions& Library() {
    static WithoutMonitorFunctions library;
    return library;
}

// The comma expression makes the replacement a side effect of initialising a constant, so it runs
// before main.
const bool installed = (MultiMonitorDLL::ReplaceForTesting(&Library()), true);

OWL::TRect PrimaryWorkArea() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

TEST(SingleMonitor, ARectangleOverlappingTheScreenIsKeptAndOthersAreCentredOnThePrimaryWorkArea) {
    ASSERT_TRUE(installed);
    EXPECT_FALSE(MultiMonitorDLL::IsAvailable());
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    const OWL::TRect work = PrimaryWorkArea();
    // The cases sit on the boundary: an overlap of one pixel keeps the rectangle, while one whose
    // right edge is 0 merely touches the screen and is centred.
    const struct {
        const char* name;
        OWL::TRect rect;
        bool kept;
    } cases[] = {
        {"on the screen", {10, 20, 210, 140}, true},
        {"reaching in from the top left", {-150, -100, 1, 1}, true},
        {"reaching in from the bottom right", {width - 1, height - 1, width + 200, height + 100}, true},
        {"left of the screen", {-300, 20, 0, 140}, false},
        {"above the screen", {10, -200, 210, 0}, false},
        {"right of the screen", {width, 20, width + 200, 140}, false},
        {"below the screen", {10, height, 210, height + 120}, false},
        {"far away", {-30000, -30000, -29700, -29850}, false},
    };
    for (const auto& c : cases) {
        const OWL::TRect placed = PlacedOnScreen(c.rect);
        if (c.kept)
            EXPECT_EQ(placed, c.rect) << c.name;
        else
            EXPECT_EQ(placed, RecentredIn(c.rect, work)) << c.name;
        EXPECT_EQ(placed.Size(), c.rect.Size()) << c.name;
    }
    // The nearest work area is the primary monitor's, wherever the rectangle lies.
    RECT nearest{};
    GetNearestWorkArea(RECT{-30000, -30000, -29000, -29000}, nearest);
    EXPECT_EQ(OWL::TRect(nearest), work);
    // Still one after nine placement calls, so a lookup that found nothing is remembered too.
    EXPECT_EQ(Library().lookups["MonitorFromRect"], 1) << "each function is looked up once";
    EXPECT_EQ(Library().lookups["GetMonitorInfoW"], 1);
}

} // namespace
