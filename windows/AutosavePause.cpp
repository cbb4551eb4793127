/*
 * Remembers a check box's state, unchecks the box, and puts the state back exactly once, through
 * Restore or the destructor.
 */
#include "windows/AutosavePause.h"
#include "windows/SettingsDialog.h"
#include "windows/TwoStateCheckBox.h"

namespace VexilHorolan {

AutosavePause::AutosavePause(SettingsDialog& dialog, TwoStateCheckBox& check)
    : dialog_(dialog), check_(check), wasChecked_(check.IsChecked()) {
    check_.SetChecked(false);
    dialog_.CheckAutosave();
}

void AutosavePause::Restore() {
    if (restored_)
        return;
    // Set before the calls below, so that a nested Restore returns at once.
    restored_ = true;
    check_.SetChecked(wasChecked_);
    dialog_.CheckAutosave();
}

} // namespace VexilHorolan
