// The settings dialog's Clone All command.
#include "windows/SettingsDialog.h"

namespace VexilHorolan {

void SettingsDialog::CmCloneAll() {}

bool SettingsDialog::CloneAll() {
    return false;
}

bool SettingsDialog::CloneSchedule(const ZEL::String&) {
    return false;
}

} // namespace VexilHorolan
