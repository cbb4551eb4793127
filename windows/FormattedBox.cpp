/*
 * Loads caption and text from the module's string table, puts the value into the text only, and
 * returns the message box's answer.
 */
#include "windows/FormattedBox.h"
#include "schedule/ModuleResources.h"
#include "utility/FormatStream.h"
#include "utility/MessageBox.h"

namespace VexilHorolan {

int ShowFormattedBox(HWND owner, UINT captionId, UINT textId, const ZEL::String& value, UINT style) {
    ZEL::OFormatStringStream text(ModuleText(textId));
    text << value;
    return ZEL::ShowMessageBox(owner, text.str().c_str(), ModuleText(captionId).c_str(), style);
}

} // namespace VexilHorolan
