// A visual-styles library of the test's own, put in place of "uxtheme.dll" before any theme call of the
// test program: it answers as a themed system, as an unthemed one, or fails every call it can fail.
// Themed backgrounds and texts are painted in marker colours, so that a test sees which path drew.
#pragma once

#include "controls/UxThemeDLL.h"

#include <map>
#include <set>
#include <string>

class FakeTheme : public ZELLinkingUtils::UxThemeDLL {
public:
    enum Mode { Unthemed, Themed, Failing };

    // Installs the fake; call before anything draws.
    static FakeTheme& Install();

    static constexpr COLORREF BackgroundMark = RGB(10, 200, 30);
    static constexpr COLORREF TextMark = RGB(200, 10, 130);

    Mode mode = Unthemed;
    // Procedures the library does not have.
    std::set<std::string> missing;
    mutable std::map<std::string, int> lookups;
    int opened = 0;
    int closed = 0;
    int backgrounds = 0;
    // The part, state and rectangle of the last background drawn.
    int lastPart = 0;
    int lastState = 0;
    RECT lastRect{};
    int texts = 0;

    FARPROC GetProcAddress(const char* name) const override;
};
