// Format streams over the module's texts, made once and started over for each use: the status panels
// format their lines every second, and making a stream costs several times what filling it does.
#pragma once

#include "utility/FormatStream.h"

#include <windows.h>

namespace VexilHorolan {

// The stream of the module text textId, started over: the next value fills its %1. It serves one line
// at a time, on the window thread; its str() stays valid after the next use.
ZEL::OFormatStringStream& ModuleFormat(UINT textId);

} // namespace VexilHorolan
