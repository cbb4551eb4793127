// The user's settings of one schedule.
#pragma once

#include "schedule/DocSlot.h"
#include "utility/Bitset.h"
#include "utility/String.h"
#include "utility/Time.h"

#include <vector>

namespace VexilHorolan {

// Unit codes of the time controls.
enum TimeUnitCode : unsigned { UnitMinutes = 3 };

inline constexpr int SlotCount = 8;
// A schedule that does not run every day runs for this many days.
inline constexpr int MinDays = 1;
inline constexpr int MaxDays = 30;

inline bool IsValidDays(int days) {
    return days >= MinDays && days <= MaxDays;
}

struct ScheduleSettings {
    ScheduleSettings();

    ZEL::String summary;
    bool baselineEnabled;
    double baselineVolts;
    double recordSeconds;
    unsigned recordUnit;
    int recordTimeAux;
    ZEL::String recordTimeText;
    double everySeconds;
    unsigned everyUnit;
    int everyTimeAux;
    ZEL::String everyTimeText;
    double idleGapSeconds;
    double cycleSeconds;
    bool useFromTo;
    // Times of day: seconds since midnight of day 0.
    ZEL::Time fromTime;
    ZEL::Time toTime;
    bool everyDay;
    int forDays;
    bool autosave;
    bool addComments;
    bool forceEndTime;
    bool singleDocumentRecording;
    bool txAlwaysActive;
    bool showFp;
    ZEL::Bitset txBits;
    int extraIndex;
    // Always SlotCount entries.
    std::vector<DocSlot> slots;

    // Equal within 0.001 s (and V) for the times; units, time texts, auxiliary values, paths and documents
    // take no part.
    bool operator==(const ScheduleSettings& other) const;
};

// The days that the stored forms hold for a record: its own, or, for an every-day schedule whose days are
// no valid count, one day, so that a reader that checks the days takes the record back.
int StoredDays(const ScheduleSettings& settings);

} // namespace VexilHorolan
