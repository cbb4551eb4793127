#include "schedule/HoroFileClassObj.h"
#include "schedule/ClassIds.h"

namespace VexilHorolan {

HoroFileClassObj::HoroFileClassObj(const wchar_t* extension, const wchar_t* fileType, ULONG id)
    : NamedClassObject(L"class VexilHorolan::HoroFileClassObj", HoroFileClassCLSID, id, Lifetime::Counted),
      extension_(extension), fileType_(fileType) {}

} // namespace VexilHorolan
