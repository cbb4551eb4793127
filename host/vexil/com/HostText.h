// Texts that cross the host boundary as string objects.
#pragma once

#include <string>

namespace ZEL {
struct IZELString;
}

// The text of a string object of either side; empty for null.
std::wstring TextOf(ZEL::IZELString* text);
// A new string object holding text, with one reference for the receiver; null when out of memory.
ZEL::IZELString* NewText(const std::wstring& text);
// Releases a reference on a string object; nothing for null.
void ReleaseText(ZEL::IZELString* text);
