// A message box of the module whose text from the string table has a "%1" for one value.
#pragma once

#include "utility/String.h"

#include <windows.h>

namespace VexilHorolan {

int ShowFormattedBox(HWND owner, UINT captionId, UINT textId, const ZEL::String& value, UINT style);

} // namespace VexilHorolan
