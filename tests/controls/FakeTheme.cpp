/*
 * Puts procedures that paint flat colours and count their calls in place of the theme library's.
 * Install sets the shared pointer and hands the object to the library class, and GetProcAddress
 * then finds the procedures by name. They read the mode and write their records through that
 * pointer, so Install must come before any of them runs.
 */
#include "tests/controls/FakeTheme.h"

#include <vsstyle.h>

namespace {
// The procedures have the system's signatures and get no object passed, so they reach the theme
// through this pointer. It is null until Install.
FakeTheme* fake;
}

// The fake procedures; named by their namespace, since the library class has members of the same names.
namespace fake_procedures {
namespace {
// Has to be non-null to pass for an open theme; no procedure here reads through it.
const HTHEME ThemeHandle = reinterpret_cast<HTHEME>(0x7E57);

bool Fails() {
    return fake->mode == FakeTheme::Failing;
}

void Fill(HDC dc, const RECT* rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, rect, brush);
    DeleteObject(brush);
}

BOOL WINAPI IsAppThemed() {
    return fake->mode != FakeTheme::Unthemed;
}

HTHEME WINAPI OpenThemeData(HWND, LPCWSTR) {
    ++fake->opened;
    // Failing mode still gives a handle, so the failure shows in the later calls and not at
    // opening.
    return fake->mode == FakeTheme::Unthemed ? nullptr : ThemeHandle;
}

HRESULT WINAPI CloseThemeData(HTHEME) {
    ++fake->closed;
    return S_OK;
}

HRESULT WINAPI DrawThemeBackground(HTHEME, HDC dc, int part, int state, const RECT* rect, const RECT*) {
    // A failed call returns before the records, so the count and the last part, state and
    // rectangle tell of successful drawing.
    if (Fails())
        return E_FAIL;
    ++fake->backgrounds;
    fake->lastPart = part;
    fake->lastState = state;
    fake->lastRect = *rect;
    Fill(dc, rect, FakeTheme::BackgroundMark);
    return S_OK;
}

HRESULT WINAPI DrawThemeText(HTHEME, HDC dc, int, int, LPCWSTR, int count, DWORD, DWORD, const RECT* rect) {
    // A count of -1 stands for a null-terminated text; an explicit length is refused.
    if (Fails() || count != -1)
        return E_FAIL;
    ++fake->texts;
    // Fills the whole rectangle and draws no letters, so a test finds the mark at any point of it.
    Fill(dc, rect, FakeTheme::TextMark);
    return S_OK;
}

HRESULT WINAPI GetThemePartSize(HTHEME, HDC, int part, int, const RECT*, THEMESIZE, SIZE* size) {
    if (Fails())
        return E_FAIL;
    *size = part == TTP_CLOSE ? SIZE{18, 18} : SIZE{30, 25};
    return S_OK;
}

HRESULT WINAPI GetThemeTextExtent(HTHEME, HDC dc, int, int, LPCWSTR text, int count, DWORD flags,
                                  const RECT* bounding, RECT* extent) {
    if (Fails() || count != -1)
        return E_FAIL;
    *extent = bounding ? *bounding : RECT{};
    // DT_CALCRECT draws nothing and fits the rectangle to the text, starting from the bounding
    // rectangle or an empty one at (0, 0).
    DrawTextW(dc, text, -1, extent, flags | DT_CALCRECT);
    return S_OK;
}

HRESULT WINAPI GetThemeBackgroundRegion(HTHEME, HDC, int, int, const RECT* rect, HRGN* region) {
    if (Fails())
        return E_FAIL;
    *region = CreateRectRgnIndirect(rect);
    return S_OK;
}

HRESULT WINAPI DrawThemeParentBackground(HWND, HDC, const RECT*) {
    return Fails() ? E_FAIL : S_OK;
}

} // namespace
} // namespace fake_procedures

FakeTheme& FakeTheme::Install() {
    // Later calls return the same object, with its mode and counts as they were left.
    static FakeTheme theme;
    fake = &theme;
    ReplaceForTesting(&theme);
    return theme;
}

FARPROC FakeTheme::GetProcAddress(const char* name) const {
    std::string key(name);
    // Counted before the check for missing names, so failed lookups are counted too.
    ++lookups[key];
    if (missing.count(key))
        return nullptr;
    // Through a plain pointer: the procedures' own types differ from FARPROC's.
    auto Procedure = [](auto* procedure) { return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(procedure)); };
    static const std::map<std::string, FARPROC> procedures = {
        {"IsAppThemed", Procedure(fake_procedures::IsAppThemed)},
        {"OpenThemeData", Procedure(fake_procedures::OpenThemeData)},
        {"CloseThemeData", Procedure(fake_procedures::CloseThemeData)},
        {"DrawThemeBackground", Procedure(fake_procedures::DrawThemeBackground)},
        {"DrawThemeText", Procedure(fake_procedures::DrawThemeText)},
        {"GetThemePartSize", Procedure(fake_procedures::GetThemePartSize)},
        {"GetThemeTextExtent", Procedure(fake_procedures::GetThemeTextExtent)},
        {"GetThemeBackgroundRegion", Procedure(fake_procedures::GetThemeBackgroundRegion)},
        {"DrawThemeParentBackground", Procedure(fake_procedures::DrawThemeParentBackground)},
    };
    auto found = procedures.find(key);
    return found == procedures.end() ? nullptr : found->second;
}
