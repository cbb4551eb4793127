// The host's main window with its menu bar (File and Setup).
#pragma once

#include <windows.h>

#include <functional>

class MainWindow {
public:
    enum : UINT { CommandExit = 100 };

    // Creates the window hidden; Show makes it visible.
    static HWND Create(HINSTANCE instance);
    static HMENU SetupMenu(HWND window);
    // Takes the menu messages (a menu about to open, an entry chosen) before the window does; true when
    // it handled one.
    static void SetMenuHandler(std::function<bool(UINT message, WPARAM wParam, LPARAM lParam)> handler);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
