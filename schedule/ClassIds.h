// The extension's own family and class ids.
#pragma once

#include "framework/interfaces/Guid.h"

namespace VexilHorolan {

// Family of the global schedule object's commands and messages.
inline constexpr GUID VexilHoroGlobalGUID = KYR::MakeGuid("c4f2a7e1-6b0d-4f4e-9a51-2d7e3b9c8f10");
// Class id of the global schedule object.
inline constexpr GUID VexilHoroGlobalCLSID = KYR::MakeGuid("f400dae4-5a76-4a3a-b5da-ee1f28627a44");
// Family of the extension document; also the document class's id.
inline constexpr GUID DocumentCLSID = KYR::MakeGuid("8e3d5b2a-1f47-4c69-b0e8-5a9c6d2f7b31");

} // namespace VexilHorolan
