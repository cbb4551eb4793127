// How the schedule-file writer spells single values, so that the reader takes each back as it was.
#pragma once

#include "utility/String.h"

#include <string>

namespace VexilHorolan {

// A number in general notation with six significant digits and a three-digit exponent (300, 3.3,
// 2.592e+006, 1e-005) when that reads back exactly; otherwise the fewest digits that do. False for a
// value that is not finite, which the reader refuses.
bool AppendFileNumber(std::string& out, double value);

// A text as one token of UTF-8: every character the reader takes for white space, and every NUL, becomes
// "?", and the empty text is "?". False, with out unchanged, when the text holds a surrogate without its pair.
bool AppendFileText(std::string& out, const ZEL::String& text);

} // namespace VexilHorolan
