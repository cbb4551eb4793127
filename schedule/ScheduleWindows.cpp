/*
 * Holds the one pointer to the installed windows, null at start; nothing here deletes the object
 * it points to.
 */
#include "schedule/ScheduleWindows.h"

namespace VexilHorolan {

namespace {
ScheduleWindows* installed;
}

ScheduleWindows* InstalledScheduleWindows() {
    return installed;
}

ScheduleWindows* InstallScheduleWindows(ScheduleWindows* windows) {
    ScheduleWindows* previous = installed;
    installed = windows;
    return previous;
}

} // namespace VexilHorolan
