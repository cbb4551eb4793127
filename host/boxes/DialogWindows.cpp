/*
 * Copies a window's text or class name into a string, and posts button clicks to dialogs.
 */
#include "host/boxes/DialogWindows.h"

#include <vector>

namespace Boxes {

std::wstring WindowText(HWND window) {
    int length = GetWindowTextLengthW(window);
    // One more for the terminating null; zero-filled, so a failed read gives an empty string.
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1);
    GetWindowTextW(window, text.data(), length + 1);
    return text.data();
}

std::wstring ClassName(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

void PressButton(HWND dialog, int button) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

} // namespace Boxes
