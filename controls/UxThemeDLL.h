// The visual-styles library, loaded when it is first needed and bound procedure by procedure.
//
// The module never imports "uxtheme.dll", so it loads where the library is missing. Each wrapper has the
// arguments and result of the library's procedure; it binds the procedure on its first call and answers
// failure (a failing HRESULT, a null theme, FALSE) when the library or the procedure is missing.
#pragma once

#include "owl/Module.h"

#include <windows.h>
#include <uxtheme.h>

namespace ZELLinkingUtils {

class UxThemeDLL : public OWL::TModule {
public:
    // The library object, loaded on the first call.
    static UxThemeDLL& Instance();
    ~UxThemeDLL() override = default;

    static HTHEME OpenThemeData(HWND window, LPCWSTR classList);
    static HRESULT CloseThemeData(HTHEME theme);
    static HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect);
    static HRESULT DrawThemeText(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, DWORD textFlags,
                                 const RECT* rect);
    static HRESULT GetThemePartSize(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                    THEMESIZE kind, SIZE* size);
    static HRESULT GetThemeTextExtent(HTHEME theme, HDC dc, int part, int state, LPCWSTR text,
                                      DWORD textFlags, const RECT* bounding, RECT* extent);
    static HRESULT GetThemeBackgroundRegion(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                            HRGN* region);
    static BOOL IsAppThemed();
    static HRESULT DrawThemeParentBackground(HWND window, HDC dc, const RECT* rect);

    // The library's other procedures, with their own arguments and results; nothing in the module calls
    // them. A missing procedure answers Unbound, or a null handle, FALSE or 0 for its own result type.
    static decltype(::GetThemeBackgroundContentRect) GetThemeBackgroundContentRect;
    static decltype(::GetThemeBackgroundExtent) GetThemeBackgroundExtent;
    static decltype(::GetThemeTextMetrics) GetThemeTextMetrics;
    static decltype(::HitTestThemeBackground) HitTestThemeBackground;
    static decltype(::DrawThemeEdge) DrawThemeEdge;
    static decltype(::DrawThemeIcon) DrawThemeIcon;
    static decltype(::IsThemePartDefined) IsThemePartDefined;
    static decltype(::IsThemeBackgroundPartiallyTransparent) IsThemeBackgroundPartiallyTransparent;
    static decltype(::GetThemeColor) GetThemeColor;
    static decltype(::GetThemeMetric) GetThemeMetric;
    static decltype(::GetThemeString) GetThemeString;
    static decltype(::GetThemeBool) GetThemeBool;
    static decltype(::GetThemeInt) GetThemeInt;
    static decltype(::GetThemeEnumValue) GetThemeEnumValue;
    static decltype(::GetThemePosition) GetThemePosition;
    static decltype(::GetThemeFont) GetThemeFont;
    static decltype(::GetThemeRect) GetThemeRect;
    static decltype(::GetThemeMargins) GetThemeMargins;
    static decltype(::GetThemeIntList) GetThemeIntList;
    static decltype(::GetThemePropertyOrigin) GetThemePropertyOrigin;
    static decltype(::SetWindowTheme) SetWindowTheme;
    static decltype(::GetThemeFilename) GetThemeFilename;
    static decltype(::GetThemeSysColor) GetThemeSysColor;
    static decltype(::GetThemeSysColorBrush) GetThemeSysColorBrush;
    static decltype(::GetThemeSysBool) GetThemeSysBool;
    static decltype(::GetThemeSysSize) GetThemeSysSize;
    static decltype(::GetThemeSysFont) GetThemeSysFont;
    static decltype(::GetThemeSysString) GetThemeSysString;
    static decltype(::GetThemeSysInt) GetThemeSysInt;
    static decltype(::IsThemeActive) IsThemeActive;
    static decltype(::GetWindowTheme) GetWindowTheme;
    static decltype(::EnableThemeDialogTexture) EnableThemeDialogTexture;
    static decltype(::IsThemeDialogTextureEnabled) IsThemeDialogTextureEnabled;
    static decltype(::GetThemeAppProperties) GetThemeAppProperties;
    static decltype(::GetCurrentThemeName) GetCurrentThemeName;
    static decltype(::GetThemeDocumentationProperty) GetThemeDocumentationProperty;
    static decltype(::EnableTheming) EnableTheming;
    static decltype(::DrawThemeBackgroundEx) DrawThemeBackgroundEx;
    static decltype(::SetThemeAppProperties) SetThemeAppProperties;

    // The result of a wrapper whose procedure could not be bound.
    static constexpr HRESULT Unbound = HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);

    // Tests put a library of their own in place before the first wrapper call.
    static void ReplaceForTesting(UxThemeDLL* library);

protected:
    // A library object that loads nothing; the replacement's procedures come from GetProcAddress.
    UxThemeDLL() : TModule(L"uxtheme.dll", false, false) {}

private:
    explicit UxThemeDLL(const wchar_t* name) : TModule(name, true, false) {}
};

} // namespace ZELLinkingUtils
