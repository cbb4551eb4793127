// A visual-styles library for the tests: it opens a theme only while told to, and records what is drawn.
// It takes the real library's place for the whole test program, before any control asks for it.
#pragma once

#include <windows.h>
#include <uxtheme.h>

#include <vector>

namespace FakeTheme {

struct Drawn {
    int part;
    int state;
    RECT rect;
};

// Whether OpenThemeData answers a theme.
extern bool Themed;
extern int Opened;
extern int Closed;
extern std::vector<Drawn> Backgrounds;
// The colour a drawn background is filled with.
constexpr COLORREF BackgroundColour = RGB(10, 200, 30);

void Reset(bool themed);

} // namespace FakeTheme
