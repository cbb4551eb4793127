#include "controls/UxThemeDLL.h"
#include "owl/ModuleProc.h"

namespace ZELLinkingUtils {

namespace {
UxThemeDLL* replacement;
}

void UxThemeDLL::ReplaceForTesting(UxThemeDLL* library) {
    replacement = library;
}

UxThemeDLL& UxThemeDLL::Instance() {
    if (replacement)
        return *replacement;
    static UxThemeDLL library(L"uxtheme.dll");
    return library;
}

// Each wrapper binds once; a binding that failed stays unbound and answers failure from then on.
#define UXTHEME_PROCEDURE(signature, name)                                                                   \
    static const OWL::TModuleProc<signature> procedure(Instance(), name)

HTHEME UxThemeDLL::OpenThemeData(HWND window, LPCWSTR classList) {
    UXTHEME_PROCEDURE(HTHEME(HWND, LPCWSTR), "OpenThemeData");
    return procedure.CallOr(nullptr, window, classList);
}

HRESULT UxThemeDLL::CloseThemeData(HTHEME theme) {
    UXTHEME_PROCEDURE(HRESULT(HTHEME), "CloseThemeData");
    return procedure.CallOr(Unbound, theme);
}

HRESULT UxThemeDLL::DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect) {
    UXTHEME_PROCEDURE(HRESULT(HTHEME, HDC, int, int, const RECT*, const RECT*), "DrawThemeBackground");
    return procedure.CallOr(Unbound, theme, dc, part, state, rect, nullptr);
}

HRESULT UxThemeDLL::DrawThemeText(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, DWORD textFlags,
                                  const RECT* rect) {
    UXTHEME_PROCEDURE(HRESULT(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, DWORD, const RECT*),
                      "DrawThemeText");
    return procedure.CallOr(Unbound, theme, dc, part, state, text, -1, textFlags, 0, rect);
}

HRESULT UxThemeDLL::GetThemePartSize(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                     THEMESIZE kind, SIZE* size) {
    UXTHEME_PROCEDURE(HRESULT(HTHEME, HDC, int, int, const RECT*, THEMESIZE, SIZE*), "GetThemePartSize");
    return procedure.CallOr(Unbound, theme, dc, part, state, rect, kind, size);
}

HRESULT UxThemeDLL::GetThemeTextExtent(HTHEME theme, HDC dc, int part, int state, LPCWSTR text,
                                       DWORD textFlags, const RECT* bounding, RECT* extent) {
    UXTHEME_PROCEDURE(HRESULT(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, const RECT*, RECT*),
                      "GetThemeTextExtent");
    return procedure.CallOr(Unbound, theme, dc, part, state, text, -1, textFlags, bounding, extent);
}

HRESULT UxThemeDLL::GetThemeBackgroundRegion(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                             HRGN* region) {
    UXTHEME_PROCEDURE(HRESULT(HTHEME, HDC, int, int, const RECT*, HRGN*), "GetThemeBackgroundRegion");
    return procedure.CallOr(Unbound, theme, dc, part, state, rect, region);
}

BOOL UxThemeDLL::IsAppThemed() {
    UXTHEME_PROCEDURE(BOOL(), "IsAppThemed");
    return procedure.CallOr(FALSE);
}

HRESULT UxThemeDLL::DrawThemeParentBackground(HWND window, HDC dc, const RECT* rect) {
    UXTHEME_PROCEDURE(HRESULT(HWND, HDC, const RECT*), "DrawThemeParentBackground");
    return procedure.CallOr(Unbound, window, dc, rect);
}

} // namespace ZELLinkingUtils
