// The one place where the module shows a message box.
//
// Every box of the module goes through ShowMessageBox, so a host that runs without a person (the stand-in
// host's scripted mode, the tests) answers all of them at this one seam.
#pragma once

#include <windows.h>

namespace ZEL {

int ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT style, WORD language = 0);

} // namespace ZEL
