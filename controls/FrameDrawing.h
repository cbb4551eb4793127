// Two drawing helpers: a bevelled frame and a masked copy.
#pragma once

#include "owl/DC.h"
#include "owl/Geometry.h"

// Draws a two-tone bevel inside in (raised: light top and left), with a black outline first when asked;
// out becomes the rectangle inside the frame.
void Draw3DFrame(OWL::TDC& dc, const OWL::TRect& in, OWL::TRect& out, bool raised, bool outline);

// Copies image to (x, y): through mask (AND, then XOR) when a mask is given, else plainly.
void BlitWithMask(OWL::TDC& dc, int x, int y, const OWL::TBitmap& image, const OWL::TBitmap* mask);
