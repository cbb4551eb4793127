// The tree's COM reference (utility/ComRef.h), as the schedule core and the windows name it.
#pragma once

#include "utility/ComRef.h"

namespace VexilHorolan {
using ZEL::ComRef;
} // namespace VexilHorolan
