#include "owl/Static.h"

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
    if (Handle && GetWindowText() == wanted) {
        Title = wanted;
        return;
    }
    SetCaption(text);
}

} // namespace OWL
