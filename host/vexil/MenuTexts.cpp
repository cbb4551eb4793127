/*
 * Finds menus and entries by the text a user sees, without the ampersands that mark access keys.
 * Menu names match in any case, entry titles only exactly.
 */
#include "host/vexil/MenuTexts.h"

#include <algorithm>
#include <cwctype>

namespace MenuTexts {

namespace {
bool SameText(const std::wstring& a, const std::wstring& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towlower(x) == std::towlower(y);
           });
}
} // namespace

std::wstring PlainText(HMENU menu, UINT position) {
    wchar_t text[256] = {};
    // Text beyond 255 characters is cut off, so a longer title cannot match.
    GetMenuStringW(menu, position, text, 256, MF_BYPOSITION);
    std::wstring plain;
    // "E&xit" becomes "Exit"; a doubled ampersand vanishes entirely.
    for (const wchar_t* c = text; *c; ++c)
        if (*c != L'&')
            plain += *c;
    return plain;
}

HMENU FindPopup(HMENU bar, const std::wstring& name, UINT* position) {
    for (int i = 0, count = bar ? GetMenuItemCount(bar) : 0; i < count; ++i) {
        HMENU popup = GetSubMenu(bar, i);
        if (popup && SameText(PlainText(bar, static_cast<UINT>(i)), name)) {
            if (position)
                *position = static_cast<UINT>(i);
            return popup;
        }
    }
    return nullptr;
}

int FindItem(HMENU popup, const std::wstring& title) {
    // An invalid menu counts as -1, so the loop is skipped and the result is -1.
    for (int i = 0, count = GetMenuItemCount(popup); i < count; ++i)
        if (PlainText(popup, static_cast<UINT>(i)) == title)
            return i;
    return -1;
}

} // namespace MenuTexts
