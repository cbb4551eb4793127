// The module's schedule windows as the schedule core makes them; installed when the module starts.
#pragma once

#include "schedule/ScheduleWindows.h"

namespace VexilHorolan {

ScheduleWindows& ModuleWindows();

} // namespace VexilHorolan
