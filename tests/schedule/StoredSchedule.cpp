/*
 * Compares a schedule record that was read back with the record that was stored, field by field.
 * The expectations before the last one are non-fatal, so one run can report several differing
 * fields together. Doubles go through a bitwise comparison, texts through copies that keep their
 * full length, and the two times of day through a helper that treats offsets as the caller's flag
 * says.
 */
#include "tests/schedule/StoredSchedule.h"

#include <cstring>

using namespace VexilHorolan;

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

namespace {

void ExpectSameTime(const ZEL::Time& read, const ZEL::Time& stored, bool withOffset, const char* what) {
    EXPECT_TRUE(SameBits(read.LocalValue(), stored.LocalValue())) << what;
    if (withOffset) {
        EXPECT_EQ(read.HasOffset(), stored.HasOffset()) << what;
        // The UTC values matter once the stored time has an offset; without one, the local value
        // and the missing offset are the whole comparison.
        if (stored.HasOffset()) {
            EXPECT_TRUE(SameBits(read.UtcValue(), stored.UtcValue())) << what;
        }
    } else {
        // A form that drops offsets has to give back none, even when the stored time had one.
        EXPECT_FALSE(read.HasOffset()) << what;
    }
}

} // namespace

void ExpectSameScheduleFields(const HwTypeSettings& read, const HwTypeSettings& stored, bool withOffsets) {
    const ScheduleSettings& r = read.settings;
    const ScheduleSettings& s = stored.settings;
    EXPECT_EQ(read.hwType, stored.hwType);
    EXPECT_EQ(Units(r.summary), Units(s.summary));
    EXPECT_EQ(r.baselineEnabled, s.baselineEnabled);
    EXPECT_TRUE(SameBits(r.baselineVolts, s.baselineVolts)) << r.baselineVolts << " " << s.baselineVolts;
    EXPECT_TRUE(SameBits(r.recordSeconds, s.recordSeconds)) << r.recordSeconds << " " << s.recordSeconds;
    EXPECT_EQ(r.recordUnit, s.recordUnit);
    EXPECT_EQ(r.recordTimeAux, s.recordTimeAux);
    EXPECT_EQ(Units(r.recordTimeText), Units(s.recordTimeText));
    EXPECT_TRUE(SameBits(r.everySeconds, s.everySeconds)) << r.everySeconds << " " << s.everySeconds;
    EXPECT_EQ(r.everyUnit, s.everyUnit);
    EXPECT_EQ(r.everyTimeAux, s.everyTimeAux);
    EXPECT_EQ(Units(r.everyTimeText), Units(s.everyTimeText));
    EXPECT_TRUE(SameBits(r.idleGapSeconds, s.idleGapSeconds)) << r.idleGapSeconds << " " << s.idleGapSeconds;
    EXPECT_TRUE(SameBits(r.cycleSeconds, s.cycleSeconds)) << r.cycleSeconds << " " << s.cycleSeconds;
    EXPECT_EQ(r.useFromTo, s.useFromTo);
    ExpectSameTime(r.fromTime, s.fromTime, withOffsets, "daily start");
    ExpectSameTime(r.toTime, s.toTime, withOffsets, "daily end");
    EXPECT_EQ(r.everyDay, s.everyDay);
    EXPECT_EQ(r.forDays, s.forDays);
    EXPECT_EQ(r.autosave, s.autosave);
    EXPECT_EQ(r.addComments, s.addComments);
    EXPECT_EQ(r.forceEndTime, s.forceEndTime);
    EXPECT_EQ(r.singleDocumentRecording, s.singleDocumentRecording);
    EXPECT_EQ(r.txAlwaysActive, s.txAlwaysActive);
    // Checked against false rather than against the stored record: a record stored with showFp set
    // still has to read back without it.
    EXPECT_FALSE(r.showFp);
    EXPECT_EQ(r.extraIndex, s.extraIndex);
    // A failed ASSERT returns from this function alone, so a caller that goes on to index the
    // slots still runs after a wrong size.
    ASSERT_EQ(r.slots.size(), 8u);
}
