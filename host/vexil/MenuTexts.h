// Finding menus and their entries by the texts a user reads.
#pragma once

#include <windows.h>

#include <string>

namespace MenuTexts {

// The text of a menu item without its access-key marks.
std::wstring PlainText(HMENU menu, UINT position);
// The popup of the menu bar whose text is name (case ignored); null when there is none.
HMENU FindPopup(HMENU bar, const std::wstring& name, UINT* position = nullptr);
// The position of the item whose text is title; -1 when there is none.
int FindItem(HMENU popup, const std::wstring& title);

} // namespace MenuTexts
