// The two status lines of the standard panel, worked out from the times of the schedule runner.
#pragma once

#include "utility/String.h"

namespace VexilHorolan {

struct StatusLines {
    enum class Busy { Hidden, Shown, Animated };

    ZEL::String now;
    ZEL::String next;
    Busy busy = Busy::Hidden;
    // False while a recording is being checked (a countdown below 0).
    bool valid = true;
};

// countdown: seconds to the next recording; elapsed: seconds recorded of the current one; length: its
// recording time.
StatusLines MakeStatusLines(double countdownSeconds, double elapsedSeconds, double lengthSeconds);

} // namespace VexilHorolan
