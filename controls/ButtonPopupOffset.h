// Where the hover popup of a bitmap-and-text button opens, relative to the cursor.
#pragma once

#include "owl/Geometry.h"

inline constexpr OWL::TPoint ButtonPopupOffset{-3, 19};
