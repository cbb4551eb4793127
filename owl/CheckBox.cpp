/*
 * Turns a button into a check box through its style; one bound to a template control takes no
 * style here.
 */
#include "owl/CheckBox.h"

namespace OWL {

TCheckBox::TCheckBox(TWindow* parent, int id, const wchar_t* title, int x, int y, int w, int h,
                     TGroupBox* group, TModule* module)
    : TButton(parent, id, title, x, y, w, h, false, module), group_(group) {
    // BS_PUSHBUTTON is zero, so the mask removes nothing.
    Attr.Style = (Attr.Style & ~BS_PUSHBUTTON) | BS_AUTOCHECKBOX;
}

TCheckBox::TCheckBox(TWindow* parent, int resourceId, TGroupBox* group, TModule* module)
    : TButton(parent, resourceId, module), group_(group) {}

} // namespace OWL
