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
