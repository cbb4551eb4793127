// Reading and pressing the controls of a dialog that another module shows.
#pragma once

#include <windows.h>

#include <string>

namespace Boxes {

std::wstring WindowText(HWND window);
std::wstring ClassName(HWND window);
// Presses the dialog's button as a click would, once the dialog's message loop runs.
void PressButton(HWND dialog, int button);

} // namespace Boxes
