// The drop-down list of a menu combo: the arrow keys step over separators, and a click while a separator
// is selected is ignored, so that the list stays open.
#pragma once

#include "owl/Window.h"

namespace ZELControls::MenuCombo {

class MenuCombo;

class MenuComboLBox : public OWL::TWindow {
public:
    // Attaches to the combo's existing list window, which it neither creates nor destroys.
    MenuComboLBox(MenuCombo& combo, HWND list);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    // Whether the point of a mouse message lies in the list's client area.
    bool InClientArea(LPARAM lParam) const;
    int CurrentSelection() const { return int(SendMessage(LB_GETCURSEL)); }

private:
    // Moves the selection to the entry next to the first non-separator in a direction (-1 up, +1 down),
    // so that the list's own step lands on that entry; false when only separators lie that way.
    bool PrepareStep(int direction);

    MenuCombo& combo_;
};

} // namespace ZELControls::MenuCombo
