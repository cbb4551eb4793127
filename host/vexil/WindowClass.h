// The window classes of the host's own windows.
#pragma once

#include <windows.h>

// Registers a class of the host's executable with the arrow cursor and a system colour for background,
// unless it is registered already.
void RegisterHostWindowClass(const wchar_t* name, WNDPROC procedure, int backgroundColour);
