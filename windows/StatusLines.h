// The two status lines of the standard panel, worked out from the times of the schedule runner.
#pragma once

#include "utility/FormatStream.h"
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

// The four arguments of a time in whole minutes and seconds: "5 mins", "1 min 1 s", "45 s".
void InsertMinutesAndSeconds(ZEL::OFormatStream& text, long minutes, long seconds);
// The four arguments of a time under a minute, written as the number it is.
void InsertSeconds(ZEL::OFormatStream& text, double seconds);
// A recording runs: it has run a second and has not reached its length.
bool IsRecording(double elapsedSeconds, double lengthSeconds);
// No recording is in progress: none has run a second, or it has reached or passed its length.
bool NoRecordingInProgress(double elapsedSeconds, double lengthSeconds);

} // namespace VexilHorolan
