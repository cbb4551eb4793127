// The two fonts that mark fields: the normal GUI font and its underlined form for invalid input.
#pragma once

#include "owl/Font.h"

// A copy of the default GUI font.
const OWL::TFont& NormalGuiFont();
// The default GUI font's face and height, weight 400, underlined.
const OWL::TFont& UnderlinedGuiFont();
// The default GUI font's face and height with the weight and underline given; every other field 0, the
// character set the default one.
LOGFONTW GuiFontDescription(LONG weight, bool underline);
