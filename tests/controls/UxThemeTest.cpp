// The binding of the system's own visual-styles library.
#include "controls/ThemeSupport.h"
#include "controls/UxThemeDLL.h"

#include <gtest/gtest.h>

#include <string>

using ZELLinkingUtils::UxThemeDLL;

namespace {

TEST(UxTheme, BindsTheSystemLibraryOnFirstUse) {
    EXPECT_TRUE(UxThemeDLL::Instance().IsLoaded());
    EXPECT_EQ(UxThemeDLL::Instance().GetName(), L"uxtheme.dll");
    // Whatever the system answers, the calls reach the library and come back.
    BOOL themed = UxThemeDLL::IsAppThemed();
    EXPECT_EQ(IsXPThemed(), IsXPOrLater() && themed);

    HWND button =
        CreateWindowExW(0, L"BUTTON", L"b", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    ThemeData data(button, L"BUTTON");
    if (HTHEME theme = data.Get()) {
        HDC dc = GetDC(button);
        std::wstring longText(300, L'x');
        RECT extent{};
        EXPECT_EQ(UxThemeDLL::GetThemeTextExtent(theme, dc, 1, 1, longText.c_str(), 0, nullptr, &extent),
                  S_OK);
        EXPECT_GT(extent.right, 0) << "the whole NUL-terminated text is measured";
        ReleaseDC(button, dc);
    }
    data.Close();
    DestroyWindow(button);
}

} // namespace
