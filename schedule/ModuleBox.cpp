/*
 * Shows message boxes from string ids, supplying the dialog parent window when the caller names no
 * owner.
 */
#include "schedule/ModuleBox.h"
#include "desktop/DialogParentWindow.h"
#include "schedule/ModuleResources.h"
#include "utility/MessageBox.h"

namespace VexilHorolan {

int ShowModuleBox(UINT captionId, UINT textId, UINT style) {
    return ShowModuleBox(GetDialogParentWindow(), captionId, textId, style);
}

int ShowModuleBox(HWND owner, UINT captionId, UINT textId, UINT style) {
    // Text goes before caption here, the reverse of this function's parameters.
    return ZEL::ShowMessageBox(owner, ModuleText(textId).c_str(), ModuleText(captionId).c_str(), style, 0);
}

} // namespace VexilHorolan
