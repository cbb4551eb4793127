// The owner of message boxes and dialogs, and the list of this process's top-level windows.
#include "desktop/DialogParentWindow.h"
#include "desktop/ModalAssist.h"
#include "desktop/TopmostWindow.h"
#include "owl/Window.h"
#include "tests/controls/FakeApplication.h"

#include <gtest/gtest.h>

namespace {

// Makes an unowned popup of the system's STATIC class, so the layer has no object for it. The test
// destroys it itself, because a leftover would turn up in the window lists of later tests.
HWND Popup(bool visible) {
    return CreateWindowExW(0, L"STATIC", L"top", WS_POPUP | (visible ? WS_VISIBLE : 0), 0, 0, 20, 20, nullptr,
                           nullptr, nullptr, nullptr);
}

// The application object is shared by the whole test program, so the main window is cleared before
// and after each test. A handle left behind would be chosen ahead of the top-level windows.
class DialogParent : public ::testing::Test {
protected:
    void SetUp() override { FakeApplication::Instance().mainWindow = nullptr; }
    void TearDown() override { FakeApplication::Instance().mainWindow = nullptr; }
};

TEST_F(DialogParent, TheHostsMainWindowComesFirst) {
    // The main window is hidden and older than the other one, so neither visibility nor Z order
    // can explain why it is chosen.
    HWND main = Popup(false);
    HWND other = Popup(true);
    FakeApplication::Instance().mainWindow = main;
    EXPECT_EQ(GetDialogParentWindow(), main);
    EXPECT_EQ(GetDialogParentWindowPtr(), nullptr) << "the host's window is not one of the layer's";
    DestroyWindow(other);
    DestroyWindow(main);
}

// A new top-level window comes first in the Z order, so the window made last is the one met first.
TEST_F(DialogParent, WithoutAMainWindowTheFirstTopLevelWindowOfTheProcess) {
    HWND visible = Popup(true);
    HWND hidden = Popup(false);
    TopmostWindow windows;
    ASSERT_FALSE(windows.Entries().empty());
    EXPECT_EQ(windows.First(), hidden);
    EXPECT_EQ(windows.Entries().back().window, hidden) << "the list runs from the last reported to the first";
    EXPECT_EQ(GetDialogParentWindow(), hidden) << "hidden or not";
    for (const WindowEntry& entry : windows.Entries()) {
        DWORD process = 0;
        GetWindowThreadProcessId(entry.window, &process);
        EXPECT_EQ(process, GetCurrentProcessId());
        EXPECT_FALSE(GetWindowLongW(entry.window, GWL_STYLE) & WS_CHILD);
    }
    DestroyWindow(hidden);
    DestroyWindow(visible);
}

TEST_F(DialogParent, FirstVisibleDropsHiddenWindowsMetFirst) {
    HWND visible = Popup(true);
    HWND hidden = Popup(false);
    TopmostWindow windows(TopmostWindow::CurrentThread);
    EXPECT_EQ(windows.First(), hidden);
    // FirstVisible changes the list it searches, which is why First is asked once before it and
    // once after.
    EXPECT_EQ(windows.FirstVisible(), visible);
    EXPECT_EQ(windows.First(), visible) << "the hidden window before it is gone from the list";
    DestroyWindow(hidden);
    DestroyWindow(visible);
    EXPECT_EQ(TopmostWindow(3).First(), nullptr) << "an unknown scope lists nothing";
}

TEST_F(DialogParent, FirstWindowPtrIsTheLayersObject) {
    OWL::TWindow window(static_cast<OWL::TWindow*>(nullptr), L"layer");
    window.Attr.Style = WS_POPUP | WS_VISIBLE;
    ASSERT_TRUE(window.Create());
    TopmostWindow windows(TopmostWindow::CurrentThread);
    EXPECT_EQ(windows.FirstWindowPtr(), &window);
    // The foreign popup now stands in front. A fresh list must answer null for it and not go on to
    // the layer's window behind it.
    HWND foreign = Popup(true);
    EXPECT_EQ(TopmostWindow().FirstWindowPtr(), nullptr) << "a window that is not the layer's";
    FakeApplication::Instance().mainWindow = window.GetHandle();
    EXPECT_EQ(GetDialogParentWindowPtr(), &window);
    DestroyWindow(foreign);
}

TEST_F(DialogParent, ModalAssistEnablesOnlyWhatItDisabled) {
    HWND enabled = Popup(true);
    HWND disabled = Popup(true);
    // Disabled before the assist exists, so the assist must still leave it disabled when it ends.
    EnableWindow(disabled, FALSE);
    {
        // The inner block ends the assist's life, and its destructor enables the window again
        // before the last checks.
        ModalAssist assist(TopmostWindow::CurrentThread);
        EXPECT_FALSE(IsWindowEnabled(enabled));
        EXPECT_FALSE(IsWindowEnabled(disabled));
        // Enabled while the assist is still alive: DisableAgain has to disable it a second time,
        // and the destructor must still count it among the windows to enable.
        EnableWindow(enabled, TRUE);
        assist.DisableAgain();
        EXPECT_FALSE(IsWindowEnabled(enabled));
    }
    EXPECT_TRUE(IsWindowEnabled(enabled));
    EXPECT_FALSE(IsWindowEnabled(disabled));
    DestroyWindow(enabled);
    DestroyWindow(disabled);
}

} // namespace
