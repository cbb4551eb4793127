/*
 * Adds a script step that finds a menu entry by its texts and posts its command to the main
 * window. Success means the command was queued, not that it has run.
 */
#include "host/vexil/MenuStep.h"
#include "host/vexil/MenuTexts.h"
#include "host/vexil/Transcript.h"

namespace {

bool ChooseEntry(HWND mainWindow, const std::wstring& path) {
    // The first bar splits the path: "File|Exit" has it at 4, giving "File" and "Exit". Later bars
    // stay in the title.
    size_t bar = path.find(L'|');
    if (bar == std::wstring::npos) {
        Transcript::Line("error: a menu entry is written \"Menu|Title\"");
        return false;
    }
    std::wstring menu = path.substr(0, bar), title = path.substr(bar + 1);
    UINT position = 0;
    HMENU popup = MenuTexts::FindPopup(GetMenu(mainWindow), menu, &position);
    // Sent, not posted, so the menu handler has finished updating the popup before the entry is
    // looked up and its state read.
    if (popup)
        SendMessageW(mainWindow, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup),
                     MAKELPARAM(position, FALSE));
    int item = popup ? MenuTexts::FindItem(popup, title) : -1;
    if (item < 0) {
        Transcript::Line("error: there is no menu entry " + Utf8(path));
        return false;
    }
    if (GetMenuState(popup, static_cast<UINT>(item), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) {
        Transcript::Line("error: the menu entry " + Utf8(path) + " is disabled");
        return false;
    }
    // Chosen as from the menu: the command runs from the message loop, before the script's next step.
    PostMessageW(mainWindow, WM_COMMAND, MAKEWPARAM(GetMenuItemID(popup, item), 0), 0);
    return true;
}

} // namespace

void AddMenuStep(Script& script, HWND mainWindow) {
    script.AddStep(L"menu", [mainWindow](const std::vector<std::wstring>& words) {
        return words.size() == 2 && ChooseEntry(mainWindow, words[1]);
    });
}
