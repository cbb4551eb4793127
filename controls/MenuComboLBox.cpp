/*
 * Filters the keyboard and mouse messages of a combo's drop-down list so that separators are
 * passed over. Before an arrow key reaches the list, PrepareStep moves the selection beside the
 * target, and the list's own handling makes the final step. The combo owns this object and must
 * outlive it, as each test for a separator goes back to it.
 */
#include "controls/MenuComboLBox.h"
#include "controls/MenuCombo.h"
#include "owl/WindowEvents.h"

namespace ZELControls::MenuCombo {

MenuComboLBox::MenuComboLBox(MenuCombo& combo, HWND list)
    : OWL::TWindow(static_cast<OWL::TWindow*>(nullptr), nullptr, combo.GetModule()), combo_(combo) {
    AttachHandle(list);
}

bool MenuComboLBox::InClientArea(LPARAM lParam) const {
    return GetClientRect().Contains(OWL_POINT_OF(lParam));
}

bool MenuComboLBox::PrepareStep(int direction) {
    int current = CurrentSelection();
    // With nothing selected, an upward key is left to the list.
    if (current < 0 && direction < 0)
        return true;
    int last = int(SendMessage(LB_GETCOUNT)) - 1;
    while (true) {
        if (direction < 0 ? current <= 0 : current >= last)
            return false;
        if (!combo_.IsSeparator(current + direction))
            break;
        current += direction;
    }
    // With 1 selected and separators at 2 and 3, a step down sets 3 and the list then moves to 4.
    // The selection changes only after an entry is found, so a key that leads nowhere leaves it
    // alone.
    SendMessage(LB_SETCURSEL, WPARAM(current));
    return true;
}

LRESULT MenuComboLBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_KEYDOWN:
        if ((wParam == VK_UP || wParam == VK_LEFT) && !PrepareStep(-1))
            return 0;
        if ((wParam == VK_DOWN || wParam == VK_RIGHT) && !PrepareStep(+1))
            return 0;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        // Clicks outside the client area pass through, so the list can still close or scroll.
        if (InClientArea(lParam) && combo_.IsSeparator(CurrentSelection()))
            return 0;
        break;
    default:
        break;
    }
    return OWL::TWindow::WindowProc(msg, wParam, lParam);
}

} // namespace ZELControls::MenuCombo
