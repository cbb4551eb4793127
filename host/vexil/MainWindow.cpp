/*
 * Creates the main window with its menu bar and handles its messages. Menu messages go to the
 * installed handler first; what it declines falls through to the Exit entry or to the default
 * procedure. The handler is shared by the whole process, so setting a new one replaces the last.
 */
#include "host/vexil/MainWindow.h"

namespace {
const wchar_t* const ClassName = L"VexilMainWindow";
std::function<bool(UINT, WPARAM, LPARAM)> menuHandler;
} // namespace

void MainWindow::SetMenuHandler(std::function<bool(UINT, WPARAM, LPARAM)> handler) {
    menuHandler = std::move(handler);
}

HWND MainWindow::Create(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // Win32 takes a system colour plus one in place of a brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    windowClass.lpszClassName = ClassName;
    RegisterClassExW(&windowClass);

    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, CommandExit, L"E&xit");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    // Setup must stay second on the bar, because SetupMenu fetches it by position 1.
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), L"&Setup");

    return CreateWindowExW(0, ClassName, L"Vexil", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 900,
                           600, nullptr, bar, instance, nullptr);
}

HMENU MainWindow::SetupMenu(HWND window) {
    return GetSubMenu(GetMenu(window), 1);
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if ((message == WM_COMMAND || message == WM_INITMENUPOPUP) && menuHandler &&
        menuHandler(message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == CommandExit) {
            DestroyWindow(window);
            return 0;
        }
        break;
    case WM_DESTROY:
        // Posts WM_QUIT, which ends a message loop on this thread.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
