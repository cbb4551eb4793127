// The live timing state of a running schedule.
#pragma once

#include "utility/Time.h"

namespace VexilHorolan {

struct ScheduleSettings;

// The days value that stands for every day.
inline constexpr int EveryDayCount = 0x7FFFFFFF;

struct ScheduleTiming {
    ScheduleTiming();

    // Stores each value in the member of the same name and touches nothing else.
    void Set(bool baselineEnabled, bool useFromTo, double recordSeconds, double elapsedSeconds,
             double gapSeconds, double countdownSeconds, double baselineVolts, const ZEL::Time& fromTime,
             const ZEL::Time& toTime, int days, bool forceEndTime);
    // The state a schedule of the record starts from: elapsed 0, the record's gap and cycle, and every day
    // as EveryDayCount.
    void SetFrom(const ScheduleSettings& record);

    double recordSeconds = 0.0;
    // The length the current recording was started with: the recording time, or less when it was cut to
    // the window or to the forced end time.
    double plannedSeconds = 0.0;
    double elapsedSeconds = 0.0;
    double gapSeconds = 0.0;
    double countdownSeconds = 0.0;
    bool useFromTo = false;
    bool forceEndTime = false;
    bool armed = false;
    bool recordingNow = false;
    ZEL::Time windowStart;
    ZEL::Time waitBegin;
    ZEL::Time fromTime;
    ZEL::Time toTime;
    ZEL::Time endTime;
    int days = 0;
    bool baselineEnabled = false;
    double baselineVolts = 0.0;
};

// Whether a recording started for plannedSeconds and counted elapsedSeconds by the one-second tick ended
// before its length. The host may end a recording just before the tick that counts its last second, so
// that second does not make it short.
inline bool EndedShort(double plannedSeconds, double elapsedSeconds) {
    return plannedSeconds > elapsedSeconds + 1.0;
}

} // namespace VexilHorolan
