#include "owl/Static.h"

#include <algorithm>
#include <cwchar>

namespace OWL {

TStatic::TStatic(TWindow* parent, int id, const wchar_t* title, int x, int y, int w, int h, UINT textLimit,
                 TModule* module)
    : TControl(parent, id, title, x, y, w, h, module), textLimit_(textLimit) {
    Attr.Style = (Attr.Style | SS_LEFT) & ~WS_TABSTOP;
}

TStatic::TStatic(TWindow* parent, int resourceId, UINT textLimit, TModule* module)
    : TControl(parent, resourceId, module), textLimit_(textLimit) {}

void TStatic::SetText(const wchar_t* text) {
    const wchar_t* wanted = text ? text : L"";
    if (!Handle) {
        SetCaption(wanted);
        return;
    }
    const bool unchanged =
        TextChangesUnseen() ? GetWindowText() == wanted : (textKept_ ? Title : windowText_) == wanted;
    if (unchanged) {
        Title = wanted;
        return;
    }
    Title = wanted;
    textKept_ = true;
    InvalidateUnlessAsked();
}

void TStatic::GiveKeptText() {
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
