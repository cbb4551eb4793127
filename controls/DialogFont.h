// The dialog font and its size by language, point conversion and a font's character size.
#pragma once

#include "owl/DC.h"
#include "owl/Font.h"
#include "owl/Geometry.h"

#include <memory>

// 12 for a Chinese or Japanese application, else 10 (also without an application object).
int DialogFontPointSize();
// The primary-language rule behind it.
int DialogFontPointSizeFor(LANGID langId);
const wchar_t* DialogFontFaceName();

// Points to logical units of a device context: MulDiv(points, LOGPIXELSY, 72), then scaled by the
// context's window extent over its viewport extent.
int PointsToLogical(const OWL::TDC& dc, int points);
int PointsToLogical(HDC dc, int points);

// The dialog font in the dialog size; a null context stands for the screen's.
void MakeDialogFont(std::unique_ptr<OWL::TFont>& font, HDC dc, bool bold, bool underline);
// A font of a face and size, the dialog font's by default (face null, points 0); TrueType outlines when
// asked for or when the context is not a raster display.
void MakeFont(std::unique_ptr<OWL::TFont>& font, HDC dc, bool bold, bool trueTypeOnly,
              const wchar_t* faceName = nullptr, int points = 0);

// {average character width, height plus external leading}; {0, 0} without a screen context.
OWL::TSize GetFontCharSize(const OWL::TFont& font);
