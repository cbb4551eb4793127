/*
 * Forwards calls to the Windows visual-styles procedures, which are looked up at run time instead
 * of being linked. Each wrapper asks Instance() for the library, keeps its procedure in a
 * function-local static, and supplies a fallback result for a failed lookup. The first wrappers
 * are written by hand, some filling in arguments their callers do not choose; nearly all the later
 * ones come from one macro that takes the signature from the SDK header. A test replacement must
 * be set before a wrapper's first call, since its binding is not renewed.
 */
#include "controls/UxThemeDLL.h"
#include "owl/ModuleProc.h"

#include <type_traits>

namespace ZELLinkingUtils {

namespace {
// Null in normal use. The object set here is not owned and must outlive the calls made through it.
UxThemeDLL* replacement;
}

// Passing null makes Instance() return the real library again, but wrappers that have already run
// keep the procedure they bound before.
void UxThemeDLL::ReplaceForTesting(UxThemeDLL* library) {
    replacement = library;
}

// The replacement is checked first on every call, so with one in place the real library is not
// loaded here.
UxThemeDLL& UxThemeDLL::Instance() {
    if (replacement)
        return *replacement;
    // Constructed on the first call that gets this far, and only once even if several threads
    // call. A wrapper's static is completed after this object and is therefore destroyed before it
    // at exit.
    static UxThemeDLL library(L"uxtheme.dll");
    return library;
}

// Each wrapper binds once; a binding that failed stays unbound and answers failure from then on.
#define UXTHEME_PROCEDURE(signature, name)                                                                   \
    static const OWL::TModuleProc<signature> procedure(Instance(), name)

// A null theme stands both for a missing library and for a window without matching theme data, so
// one check by the caller covers both.
HTHEME UxThemeDLL::OpenThemeData(HWND window, LPCWSTR classList) {
    UXTHEME_PROCEDURE(HTHEME(HWND, LPCWSTR), "OpenThemeData");
    return procedure.CallOr(nullptr, window, classList);
}

HRESULT UxThemeDLL::CloseThemeData(HTHEME theme) {
    UXTHEME_PROCEDURE(HRESULT(HTHEME), "CloseThemeData");
    // Unbound is 0x8007007F, the HRESULT form of Win32 error 127, so FAILED() is true for it.
    return procedure.CallOr(Unbound, theme);
}

HRESULT UxThemeDLL::DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect) {
    UXTHEME_PROCEDURE(HRESULT(HTHEME, HDC, int, int, const RECT*, const RECT*), "DrawThemeBackground");
    // The last argument is the clipping rectangle; null draws without an extra clip.
    return procedure.CallOr(Unbound, theme, dc, part, state, rect, nullptr);
}

HRESULT UxThemeDLL::DrawThemeText(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, DWORD textFlags,
                                  const RECT* rect) {
    UXTHEME_PROCEDURE(HRESULT(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, DWORD, const RECT*),
                      "DrawThemeText");
    // The length -1 says that text ends with a null character, so the caller must pass a
    // terminated string. The 0 fills the second flags argument, which this wrapper does not offer.
    return procedure.CallOr(Unbound, theme, dc, part, state, text, -1, textFlags, 0, rect);
}

HRESULT UxThemeDLL::GetThemePartSize(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                     THEMESIZE kind, SIZE* size) {
    UXTHEME_PROCEDURE(HRESULT(HTHEME, HDC, int, int, const RECT*, THEMESIZE, SIZE*), "GetThemePartSize");
    // The result must be tested before size is read, because an unbound procedure writes nothing
    // there.
    return procedure.CallOr(Unbound, theme, dc, part, state, rect, kind, size);
}

// Takes the length as -1, like DrawThemeText. Pass both the same part, state and flags, or the
// measured extent may not match the drawn text.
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

// A missing procedure gives the same answer as an unthemed application, so callers need no
// separate test for the library.
BOOL UxThemeDLL::IsAppThemed() {
    UXTHEME_PROCEDURE(BOOL(), "IsAppThemed");
    return procedure.CallOr(FALSE);
}

// The library has the parent window paint into dc by sending it messages, so the parent's window
// procedure runs before this returns.
HRESULT UxThemeDLL::DrawThemeParentBackground(HWND window, HDC dc, const RECT* rect) {
    UXTHEME_PROCEDURE(HRESULT(HWND, HDC, const RECT*), "DrawThemeParentBackground");
    return procedure.CallOr(Unbound, window, dc, rect);
}

namespace {

template <class Signature> struct ResultOf;
// Picks the return type out of a signature: HTHEME(HWND, LPCWSTR) gives HTHEME.
template <class R, class... A> struct ResultOf<R(A...)> { using Type = R; };

// What a wrapper answers when its procedure is missing.
template <class R> R Failure() {
    // HRESULT needs its own case because its zero is S_OK, which would report success. The test
    // goes by type: HRESULT is a long, so BOOL and int results do not match it and get 0 from R{}.
    if constexpr (std::is_same_v<R, HRESULT>)
        return UxThemeDLL::Unbound;
    else
        return R{};
}

} // namespace

// A wrapper with the library procedure's own signature, passing every argument through.
#define UXTHEME_WRAPPER(name, parameters, ...)                                                               \
    ResultOf<decltype(::name)>::Type UxThemeDLL::name parameters {                                           \
        UXTHEME_PROCEDURE(decltype(::name), #name);                                                          \
        return procedure.CallOr(Failure<ResultOf<decltype(::name)>::Type>() __VA_OPT__(, ) __VA_ARGS__);     \
    }

// decltype only reads the SDK declaration, so naming the global procedure creates no link to
// uxtheme.dll, and #name supplies the lookup string. The argument list must keep the procedure's
// order, since swapping two ints such as iPartId and iStateId would still compile. For a wrapper
// without arguments, such as IsThemeActive, __VA_OPT__ drops the comma. GetThemeSysColor answers 0
// when unbound, which is also black, so its result alone does not show the failure.
UXTHEME_WRAPPER(GetThemeBackgroundContentRect,
                (HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pBoundingRect,
                 RECT* pContentRect),
                hTheme, hdc, iPartId, iStateId, pBoundingRect, pContentRect)
UXTHEME_WRAPPER(GetThemeBackgroundExtent,
                (HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pContentRect,
                 RECT* pExtentRect),
                hTheme, hdc, iPartId, iStateId, pContentRect, pExtentRect)
UXTHEME_WRAPPER(GetThemeTextMetrics, (HTHEME hTheme, HDC hdc, int iPartId, int iStateId, TEXTMETRIC* ptm),
                hTheme, hdc, iPartId, iStateId, ptm)
UXTHEME_WRAPPER(HitTestThemeBackground,
                (HTHEME hTheme, HDC hdc, int iPartId, int iStateId, DWORD dwOptions, const RECT* pRect,
                 HRGN hrgn, POINT ptTest, WORD* pwHitTestCode),
                hTheme, hdc, iPartId, iStateId, dwOptions, pRect, hrgn, ptTest, pwHitTestCode)
UXTHEME_WRAPPER(DrawThemeEdge,
                (HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pDestRect, UINT uEdge,
                 UINT uFlags, RECT* pContentRect),
                hTheme, hdc, iPartId, iStateId, pDestRect, uEdge, uFlags, pContentRect)
UXTHEME_WRAPPER(DrawThemeIcon,
                (HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pRect, HIMAGELIST himl,
                 int iImageIndex),
                hTheme, hdc, iPartId, iStateId, pRect, himl, iImageIndex)
UXTHEME_WRAPPER(IsThemePartDefined, (HTHEME hTheme, int iPartId, int iStateId), hTheme, iPartId, iStateId)
UXTHEME_WRAPPER(IsThemeBackgroundPartiallyTransparent, (HTHEME hTheme, int iPartId, int iStateId), hTheme,
                iPartId, iStateId)
UXTHEME_WRAPPER(GetThemeColor, (HTHEME hTheme, int iPartId, int iStateId, int iPropId, COLORREF* pColor),
                hTheme, iPartId, iStateId, iPropId, pColor)
UXTHEME_WRAPPER(GetThemeMetric, (HTHEME hTheme, HDC hdc, int iPartId, int iStateId, int iPropId, int* piVal),
                hTheme, hdc, iPartId, iStateId, iPropId, piVal)
UXTHEME_WRAPPER(GetThemeString,
                (HTHEME hTheme, int iPartId, int iStateId, int iPropId, LPWSTR pszBuff, int cchMaxBuffChars),
                hTheme, iPartId, iStateId, iPropId, pszBuff, cchMaxBuffChars)
UXTHEME_WRAPPER(GetThemeBool, (HTHEME hTheme, int iPartId, int iStateId, int iPropId, WINBOOL* pfVal), hTheme,
                iPartId, iStateId, iPropId, pfVal)
UXTHEME_WRAPPER(GetThemeInt, (HTHEME hTheme, int iPartId, int iStateId, int iPropId, int* piVal), hTheme,
                iPartId, iStateId, iPropId, piVal)
UXTHEME_WRAPPER(GetThemeEnumValue, (HTHEME hTheme, int iPartId, int iStateId, int iPropId, int* piVal),
                hTheme, iPartId, iStateId, iPropId, piVal)
UXTHEME_WRAPPER(GetThemePosition, (HTHEME hTheme, int iPartId, int iStateId, int iPropId, POINT* pPoint),
                hTheme, iPartId, iStateId, iPropId, pPoint)
UXTHEME_WRAPPER(GetThemeFont,
                (HTHEME hTheme, HDC hdc, int iPartId, int iStateId, int iPropId, LOGFONTW* pFont), hTheme,
                hdc, iPartId, iStateId, iPropId, pFont)
UXTHEME_WRAPPER(GetThemeRect, (HTHEME hTheme, int iPartId, int iStateId, int iPropId, RECT* pRect), hTheme,
                iPartId, iStateId, iPropId, pRect)
UXTHEME_WRAPPER(GetThemeMargins,
                (HTHEME hTheme, HDC hdc, int iPartId, int iStateId, int iPropId, RECT* prc,
                 MARGINS* pMargins),
                hTheme, hdc, iPartId, iStateId, iPropId, prc, pMargins)
UXTHEME_WRAPPER(GetThemeIntList, (HTHEME hTheme, int iPartId, int iStateId, int iPropId, INTLIST* pIntList),
                hTheme, iPartId, iStateId, iPropId, pIntList)
UXTHEME_WRAPPER(GetThemePropertyOrigin,
                (HTHEME hTheme, int iPartId, int iStateId, int iPropId, enum PROPERTYORIGIN* pOrigin), hTheme,
                iPartId, iStateId, iPropId, pOrigin)
UXTHEME_WRAPPER(SetWindowTheme, (HWND hwnd, LPCWSTR pszSubAppName, LPCWSTR pszSubIdList), hwnd, pszSubAppName,
                pszSubIdList)
UXTHEME_WRAPPER(GetThemeFilename,
                (HTHEME hTheme, int iPartId, int iStateId, int iPropId, LPWSTR pszThemeFileName,
                 int cchMaxBuffChars),
                hTheme, iPartId, iStateId, iPropId, pszThemeFileName, cchMaxBuffChars)
UXTHEME_WRAPPER(GetThemeSysColor, (HTHEME hTheme, int iColorId), hTheme, iColorId)
UXTHEME_WRAPPER(GetThemeSysColorBrush, (HTHEME hTheme, int iColorId), hTheme, iColorId)
UXTHEME_WRAPPER(GetThemeSysBool, (HTHEME hTheme, int iBoolId), hTheme, iBoolId)
UXTHEME_WRAPPER(GetThemeSysSize, (HTHEME hTheme, int iSizeId), hTheme, iSizeId)
UXTHEME_WRAPPER(GetThemeSysFont, (HTHEME hTheme, int iFontId, LOGFONTW* plf), hTheme, iFontId, plf)
UXTHEME_WRAPPER(GetThemeSysString,
                (HTHEME hTheme, int iStringId, LPWSTR pszStringBuff, int cchMaxStringChars), hTheme,
                iStringId, pszStringBuff, cchMaxStringChars)
UXTHEME_WRAPPER(GetThemeSysInt, (HTHEME hTheme, int iIntId, int* piValue), hTheme, iIntId, piValue)
UXTHEME_WRAPPER(IsThemeActive, ())
UXTHEME_WRAPPER(GetWindowTheme, (HWND hwnd), hwnd)
UXTHEME_WRAPPER(EnableThemeDialogTexture, (HWND hwnd, DWORD dwFlags), hwnd, dwFlags)
UXTHEME_WRAPPER(IsThemeDialogTextureEnabled, (HWND hwnd), hwnd)
UXTHEME_WRAPPER(GetThemeAppProperties, ())
UXTHEME_WRAPPER(GetCurrentThemeName,
                (LPWSTR pszThemeFileName, int cchMaxNameChars, LPWSTR pszColorBuff, int cchMaxColorChars,
                 LPWSTR pszSizeBuff, int cchMaxSizeChars),
                pszThemeFileName, cchMaxNameChars, pszColorBuff, cchMaxColorChars, pszSizeBuff,
                cchMaxSizeChars)
UXTHEME_WRAPPER(GetThemeDocumentationProperty,
                (LPCWSTR pszThemeName, LPCWSTR pszPropertyName, LPWSTR pszValueBuff, int cchMaxValChars),
                pszThemeName, pszPropertyName, pszValueBuff, cchMaxValChars)
UXTHEME_WRAPPER(EnableTheming, (WINBOOL fEnable), fEnable)
UXTHEME_WRAPPER(DrawThemeBackgroundEx,
                (HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pRect,
                 const DTBGOPTS* pOptions),
                hTheme, hdc, iPartId, iStateId, pRect, pOptions)

void UxThemeDLL::SetThemeAppProperties(DWORD flags) {
    // The procedure returns void, so there is no failure value to hand to CallOr as the macro
    // does. A missing procedure leaves the call without effect, and the caller is not told.
    UXTHEME_PROCEDURE(decltype(::SetThemeAppProperties), "SetThemeAppProperties");
    procedure.CallIfBound(flags);
}

} // namespace ZELLinkingUtils
