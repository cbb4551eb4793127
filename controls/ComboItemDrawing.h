// The pieces the owner-drawn combo boxes draw their items with.
#pragma once

#include "owl/DC.h"

#include <string>

namespace ZELControls {

// A one-pixel light-grey line across the middle of the item, two pixels in from either side.
void DrawSeparatorRule(OWL::TDC& dc, const OWL::TRect& item);

// Fills the rectangle in the item colours (the highlight when selected), draws prefix + text in it,
// vertically centred on one line and cut with an ellipsis, and draws the focus rectangle when asked.
void DrawItemText(OWL::TDC& dc, const OWL::TRect& rect, const wchar_t* prefix, const std::wstring& text,
                  bool selected, bool focusRect);

} // namespace ZELControls
