// The drop-down list of a check-box combo: a click ticks or clears the entry under the selection and the
// list stays open; the arrow keys do nothing.
#pragma once

#include "controls/MenuComboLBox.h"

namespace ZELControls {

class CheckBoxCombo;

class CheckBoxComboLBox : public MenuCombo::MenuComboLBox {
public:
    CheckBoxComboLBox(CheckBoxCombo& combo, HWND list);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // A click in the list: the all entry ticks every entry, the none entry clears them, a separator
    // does nothing, and any other entry toggles.
    void ToggleSelected(LPARAM point);

    CheckBoxCombo& combo_;
};

} // namespace ZELControls
