// Finding the extension's windows and their controls, as the steps that work them name them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A visible top-level window of this thread that the extension made (any, when no extension is named).
bool IsExtensionWindow(HWND window, HMODULE extension);
// The topmost of the extension's windows and dialogs (a captionless popup that a shown window owns, such as
// a balloon, counts as part of its owner); null when none is shown.
HWND TopExtensionWindow(HMODULE extension);
// "ID", or "ID/ID/..." for a control inside the child window of the first id, and so on; false for a word
// that is no such path.
bool ReadControlPath(const std::wstring& word, std::vector<int>& ids);
// The control in the topmost of the extension's windows (enabled ones only, when asked) that has one.
HWND FindControl(HMODULE extension, const std::vector<int>& ids, bool enabledWindowsOnly);
