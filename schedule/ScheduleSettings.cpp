/*
 * Sets up a schedule record with its defaults, compares two records, and works out the day count
 * to store. The constructor takes the summary from the module's text resources and gives both
 * daily times the current zone offset; the comparison reads those times back as local values.
 * Numbers measured in seconds or volts are compared with a tolerance, flags and counts exactly.
 */
#include "schedule/ScheduleSettings.h"
#include "schedule/ModuleResources.h"

#include <cmath>

namespace VexilHorolan {

namespace {

constexpr UINT SummaryTemplateText = 127;
// One bound serves seconds and volts alike: 300.0 s and 300.0004 s are equal, 3.300 V and 3.302 V
// are not.
constexpr double Tolerance = 0.001;

ZEL::Time TimeOfDayNow(int hour) {
    ZEL::Time time = ZEL::Time::FromTimeOfDay(hour, 0, 0.0);
    time.SetCurrentZoneOffset();
    return time;
}

// A NaN difference is never close.
bool Close(double a, double b) {
    // A record that holds a NaN in one of these fields therefore differs even from itself.
    return std::fabs(a - b) < Tolerance;
}

} // namespace

// The slot vector gets its SlotCount entries here; the stream reader and writer index 0 to 7
// without checking the size.
ScheduleSettings::ScheduleSettings()
    : summary(ModuleText(SummaryTemplateText)), baselineEnabled(false), baselineVolts(3.3),
      recordSeconds(300.0), recordUnit(UnitMinutes), recordTimeAux(0), everySeconds(3600.0),
      everyUnit(UnitMinutes), everyTimeAux(0), idleGapSeconds(0.0), cycleSeconds(0.0), useFromTo(false),
      fromTime(TimeOfDayNow(9)), toTime(TimeOfDayNow(17)), everyDay(true), forDays(1), autosave(false),
      addComments(false), forceEndTime(false), singleDocumentRecording(false), txAlwaysActive(true),
      showFp(false), extraIndex(-1), slots(SlotCount) {}

bool ScheduleSettings::operator==(const ScheduleSettings& other) const {
    if (!(summary == other.summary) || baselineEnabled != other.baselineEnabled ||
        !Close(baselineVolts, other.baselineVolts) || !Close(recordSeconds, other.recordSeconds) ||
        !Close(everySeconds, other.everySeconds) || !Close(idleGapSeconds, other.idleGapSeconds) ||
        !Close(cycleSeconds, other.cycleSeconds) || useFromTo != other.useFromTo ||
        !Close(fromTime.LocalValue(), other.fromTime.LocalValue()) ||
        !Close(toTime.LocalValue(), other.toTime.LocalValue()) || everyDay != other.everyDay ||
        forDays != other.forDays || autosave != other.autosave || addComments != other.addComments ||
        forceEndTime != other.forceEndTime || singleDocumentRecording != other.singleDocumentRecording ||
        txAlwaysActive != other.txAlwaysActive || showFp != other.showFp || txBits != other.txBits ||
        extraIndex != other.extraIndex)
        return false;
    // Keeps the shared index of the loop below valid for both vectors.
    if (slots.size() != other.slots.size())
        return false;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].used != other.slots[i].used || slots[i].tx != other.slots[i].tx)
            return false;
    }
    return true;
}

// Only an every-day record is mended: forDays 0 gives 1 and forDays 12 stays 12. Without everyDay
// the count is returned as it is, even when it is 0.
int StoredDays(const ScheduleSettings& settings) {
    return settings.everyDay && !IsValidDays(settings.forDays) ? MinDays : settings.forDays;
}

} // namespace VexilHorolan
