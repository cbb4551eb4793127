// A schedule record tagged with the hardware kind it belongs to.
#pragma once

#include "schedule/ScheduleSettings.h"

#include <vector>

namespace VexilHorolan {

// Hardware kinds; the global object's records are indexed by them.
enum HwKind : int { HwNone = 0, HwPod = 1, HwStim = 2 };
inline constexpr int HwKindCount = 3;

struct HwTypeSettings {
    int hwType = HwNone;
    ScheduleSettings settings;

    bool operator==(const HwTypeSettings& other) const {
        return hwType == other.hwType && settings == other.settings;
    }
};

using HwTypeRecords = std::vector<HwTypeSettings>;

} // namespace VexilHorolan
