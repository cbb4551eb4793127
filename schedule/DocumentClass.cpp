#include "schedule/DocumentClass.h"
#include "schedule/ClassIds.h"

namespace VexilHorolan {

DocumentClass::DocumentClass()
    : NamedClassObject(L"Vexil Horolan Document", DocumentCLSID, 0, Lifetime::Counted) {}

} // namespace VexilHorolan
