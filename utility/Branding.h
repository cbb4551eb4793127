// Brand substitution of resource texts.
#pragma once

#include <windows.h>

namespace ZEL {

class String;

// Replaces the brand tokens of a text just loaded from the string table of module.
void ApplyBranding(String& text, HINSTANCE module);

} // namespace ZEL
