// Remembered placements on real windows, and the host's "application visible" setting.
#include "controls/ApplicationVisible.h"
#include "desktop/WindowPlacement.h"
#include "desktop/WorkArea.h"
#include "tests/controls/FakeApplication.h"

#include <gtest/gtest.h>

namespace {

// Checks saving and restoring against bare popup windows that are never shown, and then the
// visibility setting read from the fake application. A WindowPlacement is saved from or restored
// to a window handle, and the result is compared with the rectangle Windows reports. The tests
// destroy their windows themselves. Those on visibility share one FakeApplication and a settings
// object kept between calls, so the order of their steps matters.
HWND Window(int x, int y, int w, int h) {
    return CreateWindowExW(0, L"STATIC", L"placed", WS_POPUP, x, y, w, h, nullptr, nullptr, nullptr, nullptr);
}

OWL::TRect RectOf(HWND window) {
    OWL::TRect rect;
    GetWindowRect(window, &rect);
    return rect;
}

TEST(Placement, ANewRecordCentresTheWindowOnItsMonitor) {
    HWND window = Window(3, 4, 240, 130);
    WindowPlacement placement;
    placement.Restore(window);
    RECT work{};
    GetNearestWorkArea(RectOf(window), work);
    // The expected place comes from the original rectangle, 3,4 to 243,134, which is 240 by 130;
    // only its size survives the centring.
    EXPECT_EQ(RectOf(window), CentredIn(OWL::TRect(3, 4, 243, 134), work));
    EXPECT_TRUE(placement.IsValid());
    EXPECT_EQ(placement.GetRect(), RectOf(window)) << "the centred place is recorded";
    DestroyWindow(window);
}

TEST(Placement, ASavedPlaceIsUsedWhileTheSizeIsTheSame) {
    RECT work{};
    GetNearestWorkArea(RECT{0, 0, 10, 10}, work);
    HWND window = Window(work.left + 30, work.top + 40, 240, 130);
    WindowPlacement placement;
    placement.Save(window);
    OWL::TRect saved = RectOf(window);

    // Moved away without resizing, so that restoring has something to undo.
    SetWindowPos(window, nullptr, work.left + 300, work.top + 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    placement.Restore(window);
    EXPECT_EQ(RectOf(window), saved);

    // Another size: centred instead.
    SetWindowPos(window, nullptr, 0, 0, 300, 150, SWP_NOMOVE | SWP_NOZORDER);
    OWL::TRect resized = RectOf(window);
    placement.Restore(window);
    // The record still holds 240 by 130 while the window is now 300 by 150, so the saved position
    // no longer applies.
    EXPECT_EQ(RectOf(window), CentredIn(resized, work));
    DestroyWindow(window);
}

TEST(Placement, SavingClampsToTheWorkArea) {
    RECT work{};
    GetNearestWorkArea(RECT{0, 0, 10, 10}, work);
    // Only 50 of the 200 pixels fit, so saving has to shift the rectangle 150 to the left instead
    // of cutting it.
    HWND window = Window(work.right - 50, work.top + 10, 200, 100);
    WindowPlacement placement;
    placement.Save(window);
    EXPECT_EQ(placement.Rect.right, work.right);
    EXPECT_EQ(placement.Rect.Width(), 200);
    DestroyWindow(window);
}

TEST(ApplicationVisible, FollowsTheHostSettingAndKeepsTheObject) {
    FakeApplication& application = FakeApplication::Instance();
    // Another test of the program may have left the host hidden, and its settings object kept.
    application.visible = true;
    application.offersSettings = false;
    EXPECT_TRUE(IsApplicationVisible()) << "no settings object, or a kept one that says visible";

    application.offersSettings = true;
    application.visible = false;
    EXPECT_FALSE(IsApplicationVisible()) << "the next call asks again";
    EXPECT_EQ(application.lastKey, L"zel\\application\\visible");
    EXPECT_EQ(application.settingsReferences, 1) << "kept with a reference";

    // With no new object on offer, the changed answer can only come from the one already kept, and
    // its reference count must not grow.
    application.offersSettings = false;
    application.visible = true;
    EXPECT_TRUE(IsApplicationVisible()) << "the kept object answers";
    EXPECT_EQ(application.settingsReferences, 1);
    // Leaves the shared application offering settings for the tests that run later.
    application.offersSettings = true;
}

TEST(ApplicationVisible, TheOtherApplicationKeysAreBuiltAtLoad) {
    EXPECT_STREQ(NotifyIconKey().c_str(), L"zel\\application\\notifyicon");
    EXPECT_STREQ(NoMonitorModeKey().c_str(), L"zel\\application\\nomonitormode");
}

} // namespace
