// A duration as the time and unit pair exchanges it with its owner.
#pragma once

#include "utility/String.h"

struct TimeSetting {
    // In seconds where the record crosses the pair's interface; the copies inside the controls hold the
    // value in the unit.
    double seconds = 0.0;
    // 0 µs, 1 ms, 2 s, 3 minutes, 4 hours, 5 m:ss, 6 h:mm:ss.
    int unit = 0;
    // The validation code; 0 = valid.
    int error = 0;
    // The text as the user typed it; shown instead of the value while the error is not 0.
    ZEL::String text;
};
