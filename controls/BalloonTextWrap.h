// Breaking a balloon's text into lines of at most a width, after commas and blanks outside double quotes.
#pragma once

#include <string>

namespace ZELControls {

// The lines, each but the last ended by "\r\n"; an empty text, or a single space, gives " \n". Widths
// below 2 count as 2, so that every line takes at least one character.
std::wstring WrapBalloonText(const std::wstring& text, int width);

} // namespace ZELControls
