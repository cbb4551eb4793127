/*
 * Runs the load and save dialogs on one shared kind of record and writes the chosen path only when
 * a choice is accepted. Saving repeats until the name is free, its replacement is confirmed or the
 * dialog ends without a choice.
 */
#include "windows/ScheduleFileDialog.h"
#include "schedule/HoroFileClassObj.h"
#include "utility/FileDialog.h"
#include "windows/FormattedBox.h"
#include "windows/ScheduleFileNames.h"

namespace VexilHorolan {

namespace {

constexpr UINT ReplaceCaption = 138;
constexpr UINT ReplaceQuestion = 401;

// The record both dialogs share; the save dialog leaves the question of replacing a file to the caller,
// which asks it about the name with the extension.
OPENFILENAMEW DialogRecord(HWND owner, const ZEL::String& folder, wchar_t* name, DWORD flags) {
    // The record holds pointers, not copies, so name and folder must outlive the dialog, and name
    // needs room for MAX_PATH characters.
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = ScheduleFileFilter().c_str();
    dialog.lpstrFile = name;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrInitialDir = folder.c_str();
    dialog.Flags = flags;
    dialog.lpstrDefExt = HoroFileExtension().c_str();
    return dialog;
}

} // namespace

bool ChooseScheduleToLoad(HWND owner, const ZEL::String& folder, ZEL::String& chosen) {
    wchar_t name[MAX_PATH] = {};
    OPENFILENAMEW dialog =
        DialogRecord(owner, folder, name, OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    if (!ZEL::ShowOpenFileDialog(dialog))
        return false;
    chosen = name;
    return true;
}

bool ChooseScheduleToSave(HWND owner, const ZEL::String& folder, ZEL::String& chosen) {
    // Kept outside the loop, so after No the dialog opens again with the refused name.
    wchar_t name[MAX_PATH] = {};
    for (;;) {
        OPENFILENAMEW dialog = DialogRecord(owner, folder, name, OFN_EXPLORER | OFN_HIDEREADONLY);
        if (!ZEL::ShowSaveFileDialog(dialog))
            return false;
        const ZEL::String path = WithScheduleExtension(name);
        // The question appears only for a path that exists; any answer but Yes goes round again.
        if (!PathExists(path) || ShowFormattedBox(owner, ReplaceCaption, ReplaceQuestion, path,
                                                  MB_YESNO | MB_ICONWARNING) == IDYES) {
            chosen = path;
            return true;
        }
    }
}

} // namespace VexilHorolan
