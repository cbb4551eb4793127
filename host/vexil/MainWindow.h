// The host's main window with its menu bar (File and Setup).
#pragma once

#include <windows.h>

class MainWindow {
public:
    enum : UINT { CommandExit = 100 };

    // Creates the window hidden; Show makes it visible.
    static HWND Create(HINSTANCE instance);
    static HMENU SetupMenu(HWND window);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
