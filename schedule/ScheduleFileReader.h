// Loading a schedule file into the global schedule object.
#pragma once

#include "schedule/HwTypeSettings.h"
#include "utility/String.h"

namespace VexilHorolan {

class VexilHoroGlobal;

// Reads the schedule file at path (a full path) and makes it the global object's schedule: records (which
// callers pass as the global object's hwTypeSettings), the slots of the kind, *kind, Monitor mode, the
// proxy. Nothing changes unless the whole file was read and every question was answered yes; each refusal
// is told in a message box. Refused while a schedule runs. True when the schedule was loaded.
bool LoadScheduleFile(VexilHoroGlobal& global, const ZEL::String& path, int* kind, HwTypeRecords& records);

} // namespace VexilHorolan
