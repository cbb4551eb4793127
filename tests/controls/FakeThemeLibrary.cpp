/*
 * Answers procedure lookups by name with local functions that take the place of the visual-styles
 * library. An instance is handed over during static initialization, and from then on each theme
 * opened, closed or drawn leaves its trace in the namespace's variables. A test calls Reset to
 * choose the themed or unthemed answer and clear the records, then compares them.
 */
#include "tests/controls/FakeThemeLibrary.h"
#include "controls/UxThemeDLL.h"

#include <cstring>

namespace FakeTheme {

bool Themed = false;
int Opened = 0;
int Closed = 0;
std::vector<Drawn> Backgrounds;

void Reset(bool themed) {
    Themed = themed;
    Opened = Closed = 0;
    Backgrounds.clear();
}

namespace {

HTHEME WINAPI FakeOpenThemeData(HWND, LPCWSTR classList) {
    // The comparison is exact, so a list such as "Button;Edit" gets null and is not counted as
    // opened.
    if (!Themed || std::wcscmp(classList, L"Button") != 0)
        return nullptr;
    ++Opened;
    return reinterpret_cast<HTHEME>(0x7E3E);
}

HRESULT WINAPI FakeCloseThemeData(HTHEME) {
    ++Closed;
    return S_OK;
}

HRESULT WINAPI FakeDrawThemeBackground(HTHEME, HDC dc, int part, int state, const RECT* rect, const RECT*) {
    // The rectangle is copied, since the caller's may be gone when a test looks.
    Backgrounds.push_back({part, state, *rect});
    HBRUSH brush = CreateSolidBrush(BackgroundColour);
    FillRect(dc, rect, brush);
    DeleteObject(brush);
    return S_OK;
}

template <class F> FARPROC Procedure(F* function) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

class Library : public ZELLinkingUtils::UxThemeDLL {
public:
    FARPROC GetProcAddress(const char* name) const override {
        if (std::strcmp(name, "OpenThemeData") == 0)
            return Procedure(&FakeOpenThemeData);
        if (std::strcmp(name, "CloseThemeData") == 0)
            return Procedure(&FakeCloseThemeData);
        if (std::strcmp(name, "DrawThemeBackground") == 0)
            return Procedure(&FakeDrawThemeBackground);
        return nullptr;
    }
};

const bool installed = [] {
    static Library library;
    ZELLinkingUtils::UxThemeDLL::ReplaceForTesting(&library);
    return true;
}();

} // namespace

} // namespace FakeTheme
