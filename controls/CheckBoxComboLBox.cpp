/*
 * Turns left clicks in the drop-down list into changes of the combo's check marks. The window
 * procedure passes a press to the toggle step, which asks the combo what kind of entry is
 * selected, and then decides whether the base list sees the message as well. The marks themselves
 * are kept by the combo, not here.
 */
#include "controls/CheckBoxComboLBox.h"
#include "controls/CheckBoxCombo.h"

namespace ZELControls {

CheckBoxComboLBox::CheckBoxComboLBox(CheckBoxCombo& combo, HWND list)
    : MenuCombo::MenuComboLBox(combo, list), combo_(combo) {}

void CheckBoxComboLBox::ToggleSelected(LPARAM point) {
    int selected = CurrentSelection();
    // A negative selection must stop here, or it would reach the combo as an entry index.
    if (!InClientArea(point) || selected < 0)
        return;
    Invalidate();
    if (selected == combo_.GetAllEntryIndex())
        combo_.SetAllChecked(true);
    else if (selected == combo_.GetNoneEntryIndex())
        combo_.SetAllChecked(false);
    else if (!combo_.IsSeparator(selected))
        combo_.SetChecked(selected, !combo_.IsChecked(selected), true);
}

LRESULT CheckBoxComboLBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_LBUTTONDOWN:
        ToggleSelected(lParam);
        break;
    // Windows sends the second press of a quick pair as a double-click, so it has to toggle too,
    // or fast clicking would lose every other click.
    case WM_LBUTTONDBLCLK:
        ToggleSelected(lParam);
        return 0;
    case WM_LBUTTONUP:
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_LEFT || wParam == VK_UP || wParam == VK_RIGHT || wParam == VK_DOWN)
            return 0;
        break;
    default:
        break;
    }
    return MenuCombo::MenuComboLBox::WindowProc(msg, wParam, lParam);
}

} // namespace ZELControls
