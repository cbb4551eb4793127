#include "schedule/TheGlobal.h"
#include "schedule/VexilHoroGlobal.h"

namespace VexilHorolan {

namespace {
// Building it puts its class object on the module's list, which the module entry registers.
VexilHoroGlobal theGlobal;
} // namespace

VexilHoroGlobal& TheGlobal() {
    return theGlobal;
}

} // namespace VexilHorolan
