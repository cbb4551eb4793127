/*
 * Fills in the creation attributes of a child control, or just its id and a flag when a dialog
 * template supplies the control.
 */
#include "owl/Control.h"

namespace OWL {

TControl::TControl(TWindow* parent, int id, const wchar_t* title, int x, int y, int w, int h,
                   TModule* module) {
    Init(parent, title, module);
    Attr.Id = id;
    Attr.X = x;
    Attr.Y = y;
    Attr.W = w;
    Attr.H = h;
    // Derived constructors run later and add their own bits to these.
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;
}

TControl::TControl(TWindow* parent, int resourceId, TModule* module) {
    Init(parent, nullptr, module);
    Attr.Id = resourceId;
    SetFlag(wfFromResource);
}

} // namespace OWL
