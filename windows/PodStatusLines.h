// The two status lines of the pod's panel: which transmitter records now and which one starts next.
#pragma once

#include "windows/StatusLines.h"

namespace VexilHorolan {

// The 1-based numbers of the current, the next and the after-next transmitter of the rotation (0: none).
struct RotationNumbers {
    int current = 0;
    int next = 0;
    int afterNext = 0;
};

StatusLines MakePodStatusLines(double countdownSeconds, double elapsedSeconds, double lengthSeconds,
                               const RotationNumbers& numbers);

} // namespace VexilHorolan
