// Pictures of windows as they are drawn on screen.
#pragma once

#include <windows.h>

#include <string>

// Writes a PNG of the window as it is drawn on screen: a top-level window with its frame, its children and
// the windows it owns in front of it (a balloon over a dialog), or one control. False, with the reason in
// error, when nothing could be written.
bool SaveSnapshot(HWND window, const std::wstring& path, std::string& error);
