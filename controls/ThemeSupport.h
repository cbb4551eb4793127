// Whether the controls draw with the visual styles, and the theme data they draw with.
#pragma once

#include "utility/String.h"

#include <windows.h>
#include <uxtheme.h>

// An NT platform of version 5.1 or later with the styles in use by the application.
bool IsXPThemed();
// The same on version 6.0 or later.
bool IsVistaThemed();
// An NT platform of version 5.1 or later.
bool IsXPOrLater();

// A window's theme data for a class, opened when first asked for and closed with the object.
class ThemeData {
public:
    ThemeData(HWND window, const wchar_t* className) : window_(window), className_(className) {}
    ~ThemeData() { Close(); }
    ThemeData(const ThemeData&) = delete;
    ThemeData& operator=(const ThemeData&) = delete;

    // Null when the theme cannot be opened.
    HTHEME Get();
    void Close();

private:
    HWND window_;
    ZEL::String className_;
    HTHEME theme_ = nullptr;
};
