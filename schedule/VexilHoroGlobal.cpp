#include "schedule/VexilHoroGlobal.h"
#include "schedule/ClassIds.h"

namespace VexilHorolan {

VexilHoroGlobal::VexilHoroGlobal()
    : NamedClassObject(L"Vexil Horolan", VexilHoroGlobalGUID, 0, Lifetime::Static) {}

VexilHoroGlobal theGlobal;

} // namespace VexilHorolan
