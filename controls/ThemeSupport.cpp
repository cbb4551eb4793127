/*
 * Decides from the Windows version and the theme library whether visual styles apply, and opens
 * theme data on demand.
 */
#include "controls/ThemeSupport.h"
#include "controls/UxThemeDLL.h"

using ZELLinkingUtils::UxThemeDLL;

namespace {
bool NtVersionAtLeast(DWORD major, DWORD minor) {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExW(&version) || version.dwPlatformId != VER_PLATFORM_WIN32_NT)
        return false;
    // The minor number counts only when the major ones are equal: 6.0 satisfies 5.1.
    return version.dwMajorVersion > major ||
           (version.dwMajorVersion == major && version.dwMinorVersion >= minor);
}
} // namespace

bool IsXPOrLater() {
    return NtVersionAtLeast(5, 1);
}

bool IsXPThemed() {
    return IsXPOrLater() && UxThemeDLL::IsAppThemed();
}

bool IsVistaThemed() {
    return NtVersionAtLeast(6, 0) && IsXPThemed();
}

HTHEME ThemeData::Get() {
    // A failed opening leaves null, so the next call tries again, as it does after Close.
    if (!theme_)
        theme_ = UxThemeDLL::OpenThemeData(window_, className_.c_str());
    return theme_;
}

void ThemeData::Close() {
    if (theme_)
        UxThemeDLL::CloseThemeData(theme_);
    theme_ = nullptr;
}
