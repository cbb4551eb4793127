// The process's one global schedule object.
#pragma once

namespace VexilHorolan {

class VexilHoroGlobal;

// Built by the start-up code of the module, before the module entry runs.
VexilHoroGlobal& TheGlobal();

} // namespace VexilHorolan
