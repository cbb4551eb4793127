/*
 * Sets up push buttons, either from a position and a style or bound to a dialog's control.
 */
#include "owl/Button.h"

namespace OWL {

TButton::TButton(TWindow* parent, int id, const wchar_t* text, int x, int y, int w, int h, bool isDefault,
                 TModule* module)
    : TControl(parent, id, text, x, y, w, h, module) {
    // Added to the child-window bits that TControl has already set.
    Attr.Style |= isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

TButton::TButton(TWindow* parent, int resourceId, TModule* module) : TControl(parent, resourceId, module) {}

} // namespace OWL
