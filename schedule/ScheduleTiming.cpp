/*
 * Builds the timing state with zone-adjusted zero times and loads it from a settings record.
 * SetFrom goes through Set, which leaves the planned length, the armed and recording flags and the
 * window, wait and end times as they were, so a reload does not clear them.
 */
#include "schedule/ScheduleTiming.h"
#include "schedule/ScheduleSettings.h"

namespace VexilHorolan {

namespace {
ZEL::Time ZeroWithZoneOffset() {
    ZEL::Time time;
    time.SetCurrentZoneOffset();
    return time;
}
} // namespace

ScheduleTiming::ScheduleTiming()
    : windowStart(ZeroWithZoneOffset()), waitBegin(ZeroWithZoneOffset()), fromTime(ZeroWithZoneOffset()),
      toTime(ZeroWithZoneOffset()) {}

void ScheduleTiming::Set(bool baselineEnabledValue, bool useFromToValue, double recordSecondsValue,
                         double elapsed, double gap, double countdown, double baselineVoltsValue,
                         const ZEL::Time& from, const ZEL::Time& to, int daysValue, bool forceEndTimeValue) {
    baselineEnabled = baselineEnabledValue;
    useFromTo = useFromToValue;
    recordSeconds = recordSecondsValue;
    elapsedSeconds = elapsed;
    gapSeconds = gap;
    countdownSeconds = countdown;
    baselineVolts = baselineVoltsValue;
    fromTime = from;
    toTime = to;
    days = daysValue;
    forceEndTime = forceEndTimeValue;
}

void ScheduleTiming::SetFrom(const ScheduleSettings& record) {
    Set(record.baselineEnabled, record.useFromTo, record.recordSeconds, 0.0, record.idleGapSeconds,
        record.cycleSeconds, record.baselineVolts, record.fromTime, record.toTime, record.forDays,
        record.forceEndTime);
    // Has to follow Set, which has just stored forDays: an every-day record with forDays 1 would
    // otherwise be left with a single day.
    if (record.everyDay)
        days = EveryDayCount;
}

} // namespace VexilHorolan
