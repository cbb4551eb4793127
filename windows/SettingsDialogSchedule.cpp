// The settings dialog's schedule text files: writing one, and the Load and Save Schedule commands.
#include "windows/SettingsDialog.h"

namespace VexilHorolan {

bool SettingsDialog::WriteScheduleFile(const ZEL::String&) {
    return false;
}

void SettingsDialog::CmLoadSchedule() {}

void SettingsDialog::CmSaveSchedule() {}

} // namespace VexilHorolan
