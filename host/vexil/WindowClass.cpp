/*
 * Registers a window class once per name; a later call with the same name leaves the first
 * procedure and colour in force.
 */
#include "host/vexil/WindowClass.h"

void RegisterHostWindowClass(const wchar_t* name, WNDPROC procedure, int backgroundColour) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    if (GetClassInfoExW(instance, name, &windowClass))
        return;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // Windows expects a system colour index plus one here, so COLOR_WINDOW (5) is passed as 6.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(backgroundColour + 1));
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}
