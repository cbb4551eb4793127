/*
 * Adds the combo-box style bits before creation and the text limit once the control exists.
 */
#include "owl/ComboBox.h"

namespace OWL {

TComboBox::TComboBox(TWindow* parent, int id, int x, int y, int w, int h, DWORD style, UINT textLimit,
                     TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module), textLimit_(textLimit) {
    Attr.Style |= WS_VSCROLL | style;
}

TComboBox::TComboBox(TWindow* parent, int resourceId, UINT textLimit, TModule* module)
    : TControl(parent, resourceId, module), textLimit_(textLimit) {}

void TComboBox::SetupWindow() {
    TControl::SetupWindow();
    // The limit is a message to the control, so it has to follow the base setup; zero leaves the
    // control's default.
    if (textLimit_)
        SendMessage(CB_LIMITTEXT, textLimit_);
}

} // namespace OWL
