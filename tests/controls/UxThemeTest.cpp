// The binding of the system's own visual-styles library.
#include "controls/ThemeSupport.h"
#include "controls/UxThemeDLL.h"

#include <gtest/gtest.h>

#include <string>
#include <vssym32.h>

using ZELLinkingUtils::UxThemeDLL;

namespace {

TEST(UxTheme, BindsTheSystemLibraryOnFirstUse) {
    // Asking for the instance is enough to load the library; nothing has to be initialised before
    // it.
    EXPECT_TRUE(UxThemeDLL::Instance().IsLoaded());
    EXPECT_EQ(UxThemeDLL::Instance().GetName(), L"uxtheme.dll");
    // Whatever the system answers, the calls reach the library and come back.
    BOOL themed = UxThemeDLL::IsAppThemed();
    // The helper needs both a system version with visual styles and an application that is themed,
    // so the expected value is put together from the same two answers.
    EXPECT_EQ(IsXPThemed(), IsXPOrLater() && themed);

    // The button is created without WS_VISIBLE and never shown; it only gives the theme and the
    // device context a window to belong to.
    HWND button =
        CreateWindowExW(0, L"BUTTON", L"b", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    ThemeData data(button, L"BUTTON");
    // Without an active theme there is no handle and the measuring is skipped, so the test also
    // passes on an unthemed system.
    if (HTHEME theme = data.Get()) {
        HDC dc = GetDC(button);
        std::wstring longText(300, L'x');
        RECT extent{};
        // Unlike the system function, the wrapper has no parameter for the character count; the 0
        // is the text flags. That difference in signature keeps this call out of the comparison
        // macro below.
        EXPECT_EQ(UxThemeDLL::GetThemeTextExtent(theme, dc, 1, 1, longText.c_str(), 0, nullptr, &extent),
                  S_OK);
        EXPECT_GT(extent.right, 0) << "the whole NUL-terminated text is measured";
        ReleaseDC(button, dc);
    }
    // The theme data is closed while the window it was opened for still exists.
    data.Close();
    DestroyWindow(button);
}

// The library's own procedure, for calling it directly beside the wrapper.
template <class Procedure> Procedure Direct(const char* name) {
    // The cast goes through void (*)() because GCC's warning about casts between unlike function
    // types makes an exception for that type. GetModuleHandleW does not load anything, so the
    // library must be loaded already, and an unknown name gives null.
    return reinterpret_cast<Procedure>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"uxtheme.dll"), name)));
}

// The arguments are expanded twice, once for each call, so both calls write to the same output
// variables and only the returned values are compared. Taking the type from the system header
// means the wrapper must accept the same arguments as the real function.
#define SAME_AS_LIBRARY(name, ...)                                                                           \
    EXPECT_EQ(UxThemeDLL::name(__VA_ARGS__), Direct<decltype(&::name)>(#name)(__VA_ARGS__)) << #name

TEST(UxTheme, TheOtherWrappersAnswerAsTheLibraryItself) {
    // This also protects the direct calls: without the loaded library each looked-up procedure
    // would be null, and calling it would crash the test.
    ASSERT_TRUE(UxThemeDLL::Instance().IsLoaded());
    HWND window =
        CreateWindowExW(0, L"BUTTON", L"b", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    HDC dc = GetDC(window);
    // Without a theme handle every theme query fails in the library's own way; the system queries answer.
    HTHEME none = nullptr;
    RECT rect{0, 0, 20, 20}, out{};
    TEXTMETRICW metrics{};
    WORD hit = 0;
    COLORREF colour = 0;
    int value = 0;
    WINBOOL flag = FALSE;
    POINT point{};
    LOGFONTW font{};
    MARGINS margins{};
    INTLIST list{};
    PROPERTYORIGIN origin{};
    wchar_t text[MAX_PATH] = {}, colours[MAX_PATH] = {}, sizes[MAX_PATH] = {};
    // The structure starts with its own size, by which the library recognises its layout; the
    // flags are 0, so the clip rectangle is not used.
    DTBGOPTS options{sizeof options, 0, rect};
    SAME_AS_LIBRARY(GetThemeBackgroundContentRect, none, dc, 1, 1, &rect, &out);
    SAME_AS_LIBRARY(GetThemeBackgroundExtent, none, dc, 1, 1, &rect, &out);
    SAME_AS_LIBRARY(GetThemeTextMetrics, none, dc, 1, 1, &metrics);
    // The preprocessor splits POINT{1, 1} at its comma, but __VA_ARGS__ puts the pieces back
    // together, so the braces need no extra parentheses.
    SAME_AS_LIBRARY(HitTestThemeBackground, none, dc, 1, 1, 0, &rect, nullptr, POINT{1, 1}, &hit);
    SAME_AS_LIBRARY(DrawThemeEdge, none, dc, 1, 1, &rect, EDGE_RAISED, BF_RECT, &out);
    SAME_AS_LIBRARY(DrawThemeIcon, none, dc, 1, 1, &rect, nullptr, 0);
    SAME_AS_LIBRARY(IsThemePartDefined, none, 1, 1);
    SAME_AS_LIBRARY(IsThemeBackgroundPartiallyTransparent, none, 1, 1);
    SAME_AS_LIBRARY(GetThemeColor, none, 1, 1, TMT_TEXTCOLOR, &colour);
    SAME_AS_LIBRARY(GetThemeMetric, none, dc, 1, 1, TMT_BORDERSIZE, &value);
    SAME_AS_LIBRARY(GetThemeString, none, 1, 1, TMT_TEXT, text, MAX_PATH);
    SAME_AS_LIBRARY(GetThemeBool, none, 1, 1, TMT_TRANSPARENT, &flag);
    SAME_AS_LIBRARY(GetThemeInt, none, 1, 1, TMT_BORDERSIZE, &value);
    SAME_AS_LIBRARY(GetThemeEnumValue, none, 1, 1, TMT_BGTYPE, &value);
    SAME_AS_LIBRARY(GetThemePosition, none, 1, 1, TMT_OFFSET, &point);
    SAME_AS_LIBRARY(GetThemeFont, none, dc, 1, 1, TMT_FONT, &font);
    SAME_AS_LIBRARY(GetThemeRect, none, 1, 1, TMT_DEFAULTPANESIZE, &out);
    SAME_AS_LIBRARY(GetThemeMargins, none, dc, 1, 1, TMT_SIZINGMARGINS, &rect, &margins);
    SAME_AS_LIBRARY(GetThemeIntList, none, 1, 1, TMT_TRANSITIONDURATIONS, &list);
    SAME_AS_LIBRARY(GetThemePropertyOrigin, none, 1, 1, TMT_BORDERSIZE, &origin);
    SAME_AS_LIBRARY(GetThemeFilename, none, 1, 1, TMT_IMAGEFILE, text, MAX_PATH);
    SAME_AS_LIBRARY(GetThemeSysColor, none, COLOR_WINDOW);
    SAME_AS_LIBRARY(GetThemeSysBool, none, TMT_FLATMENUS);
    SAME_AS_LIBRARY(GetThemeSysSize, none, SM_CXVSCROLL);
    SAME_AS_LIBRARY(GetThemeSysFont, none, TMT_CAPTIONFONT, &font);
    SAME_AS_LIBRARY(GetThemeSysString, none, TMT_CSSNAME, text, MAX_PATH);
    SAME_AS_LIBRARY(GetThemeSysInt, none, TMT_MINCOLORDEPTH, &value);
    SAME_AS_LIBRARY(IsThemeActive);
    SAME_AS_LIBRARY(GetWindowTheme, window);
    SAME_AS_LIBRARY(IsThemeDialogTextureEnabled, window);
    SAME_AS_LIBRARY(GetThemeAppProperties);
    SAME_AS_LIBRARY(GetCurrentThemeName, text, MAX_PATH, colours, MAX_PATH, sizes, MAX_PATH);
    SAME_AS_LIBRARY(GetThemeDocumentationProperty, L"none.msstyles", L"author", text, MAX_PATH);
    SAME_AS_LIBRARY(DrawThemeBackgroundEx, none, dc, 1, 1, &rect, &options);
    // With a null theme handle, GetThemeSysColor falls back to the ordinary system colour, which
    // gives a known value to compare with.
    EXPECT_EQ(UxThemeDLL::GetThemeSysColor(nullptr, COLOR_WINDOW), GetSysColor(COLOR_WINDOW));

    // The setters reach the library: a window theme and dialog texture on the test's own window, and the
    // application's properties set to what they are.
    EXPECT_EQ(UxThemeDLL::SetWindowTheme(window, L"", L""),
              Direct<decltype(&::SetWindowTheme)>("SetWindowTheme")(window, L"", L""));
    EXPECT_EQ(
        UxThemeDLL::EnableThemeDialogTexture(window, ETDT_DISABLE),
        Direct<decltype(&::EnableThemeDialogTexture)>("EnableThemeDialogTexture")(window, ETDT_DISABLE));
    const DWORD properties = UxThemeDLL::GetThemeAppProperties();
    // The properties are read first and written back as they were, so the setter is exercised
    // without changing how later tests are drawn.
    UxThemeDLL::SetThemeAppProperties(properties);
    EXPECT_EQ(UxThemeDLL::GetThemeAppProperties(), properties);
    // EnableTheming changes the user's setting for the whole prefix, so only its binding is checked.
    EXPECT_NE(Direct<decltype(&::EnableTheming)>("EnableTheming"), nullptr);
    // The device context is released before its window is destroyed, since releasing it needs the
    // window's handle.
    ReleaseDC(window, dc);
    DestroyWindow(window);
}

} // namespace
