/*
 * Hands its arguments unchanged to MessageBoxExW and returns the chosen button's id, or 0 on
 * failure.
 */
#include "utility/MessageBox.h"

namespace ZEL {

int ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT style, WORD language) {
    return MessageBoxExW(owner, text, caption, style, language);
}

} // namespace ZEL
