/*
 * Delays giving a new text to the window. SetText stores it in Title, sets textKept_ and
 * invalidates the control; WindowProc then answers text queries from Title, and the first other
 * message makes GiveKeptText pass the text on before that message is handled. windowText_ follows
 * what the window accepted, and SetText compares against it to skip unchanged texts.
 */
#include "owl/Static.h"

#include <algorithm>
#include <cwchar>
#include <string_view>

namespace OWL {

TStatic::TStatic(TWindow* parent, int id, const wchar_t* title, int x, int y, int w, int h, UINT textLimit,
                 TModule* module)
    : TControl(parent, id, title, x, y, w, h, module), textLimit_(textLimit) {
    Attr.Style = (Attr.Style | SS_LEFT) & ~WS_TABSTOP;
}

TStatic::TStatic(TWindow* parent, int resourceId, UINT textLimit, TModule* module)
    : TControl(parent, resourceId, module), textLimit_(textLimit) {}

namespace {

// Whether known holds text. A status line differs from the one before in its last units (the seconds of
// a countdown), so the units are compared from the end.
bool SameText(const std::wstring& known, std::wstring_view text) {
    return known.size() == text.size() && std::equal(text.rbegin(), text.rend(), known.rbegin());
}

} // namespace

void TStatic::SetText(const wchar_t* text) {
    const wchar_t* wanted = text ? text : L"";
    if (!Handle) {
        SetCaption(wanted);
        return;
    }
    const std::wstring_view wantedText(wanted);
    // While a text is kept, the newest one is in Title and windowText_ is behind, so the
    // comparison must use Title.
    const bool unchanged = TextChangesUnseen() ? SameText(GetWindowText(), wantedText)
                                               : SameText(textKept_ ? Title : windowText_, wantedText);
    Title.assign(wantedText);
    if (unchanged)
        return;
    textKept_ = true;
    InvalidateUnlessAsked();
}

void TStatic::GiveKeptText() {
    // Cleared first, so a message arriving during the call is not answered from Title and does not
    // hand the text over again.
    textKept_ = false;
    if (DefaultProcessing(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Title.c_str())) == TRUE)
        windowText_ = Title;
}

void TStatic::SetupWindow() {
    textKept_ = false;
    windowText_ = GetWindowText();
    TControl::SetupWindow();
}

LRESULT TStatic::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (textKept_) {
        if (msg == WM_GETTEXTLENGTH)
            return static_cast<LRESULT>(Title.size());
        if (msg == WM_GETTEXT) {
            auto* buffer = reinterpret_cast<wchar_t*>(lParam);
            if (!buffer || wParam == 0)
                return 0;
            // One place is left for the terminator: with wParam 5, Ready is copied as Read and 4
            // is returned.
            const size_t copied = std::min<size_t>(Title.size(), wParam - 1);
            std::wmemcpy(buffer, Title.data(), copied);
            buffer[copied] = L'\0';
            return static_cast<LRESULT>(copied);
        }
        GiveKeptText();
    }
    const LRESULT result = TControl::WindowProc(msg, wParam, lParam);
    if (msg == WM_SETTEXT && result == TRUE)
        windowText_ = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
    return result;
}

} // namespace OWL
