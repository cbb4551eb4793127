// The settings stream reads back every schedule it writes: seeded records over every field's range, with
// non-ASCII texts, NUL units inside texts, and numbers the binary form carries bit for bit (NaN, the
// infinities, -0 and the smallest doubles). Nothing differs but what the stream defines: the display option
// comes back off, and the rotation comes from the used slots of the record of the hardware kind.
#include "schedule/SettingsStreamFormat.h"
#include "tests/schedule/RandomSchedule.h"
#include "tests/schedule/SettingsImage.h"
#include "tests/schedule/StoredSchedule.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace VexilHorolan;

// Numbers no dialog enters but the stream must carry as they are.
void WithExtremeNumbers(ScheduleSettings& s, int n) {
    using Limits = std::numeric_limits<double>;
    const double extremes[] = {Limits::quiet_NaN(), Limits::infinity(), -Limits::infinity(), -0.0,
                               Limits::denorm_min(), Limits::max(), -Limits::min()};
    const int count = static_cast<int>(std::size(extremes));
    s.recordSeconds = extremes[n % count];
    s.everySeconds = extremes[(n + 1) % count];
    s.idleGapSeconds = extremes[(n + 2) % count];
    s.baselineVolts = extremes[(n + 3) % count];
    s.fromTime = ZEL::Time(extremes[(n + 4) % count], extremes[(n + 5) % count]);
}

TEST(SettingsStreamRoundTrip, SeededSchedulesComeBackAsWritten) {
    RandomSchedule random(7);
    for (int n = 0; n < 150; ++n) {
        SCOPED_TRACE(testing::Message() << "schedule " << n);
        Settings written;
        written->records = random.Records(true);
        // Now and then more or fewer records than kinds, as older documents and other writers hold.
        if (n % 10 == 3)
            written->records.push_back(random.Record(random.Between(0, 2), true));
        if (n % 10 == 7)
            written->records.resize(static_cast<size_t>(random.Between(0, 2)));
        if (n % 5 == 4 && !written->records.empty())
            WithExtremeNumbers(written->records[0].settings, n);
        written->monitorMode = random.Coin();
        written->hwKind = random.Between(0, 2);
        for (int t = random.Between(0, 8); t > 0; --t)
            written.owner.list.Append(random.Between(0, 7), random.Between(0, 11));

        Settings read;
        read->records.assign(1, HwTypeSettings());
        ASSERT_EQ(read.Load(written.Save()), S_OK);
        EXPECT_TRUE(read->loaded);
        EXPECT_EQ(read->monitorMode, written->monitorMode);
        EXPECT_EQ(read->hwKind, written->hwKind);
        ASSERT_EQ(read->records.size(), written->records.size());
        IdList rotation;
        for (size_t i = 0; i < written->records.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "record " << i);
            const ScheduleSettings& w = written->records[i].settings;
            const ScheduleSettings& r = read->records[i].settings;
            ExpectSameScheduleFields(read->records[i], written->records[i], true);
            EXPECT_TRUE(r.txBits == w.txBits);
            for (int k = 0; k < SlotCount; ++k) {
                EXPECT_EQ(r.slots[k].used, w.slots[k].used) << "slot " << k;
                EXPECT_EQ(r.slots[k].tx, w.slots[k].tx) << "slot " << k;
                EXPECT_EQ(Units(r.slots[k].path), Units(w.slots[k].path)) << "slot " << k;
                if (static_cast<int>(i) == written->hwKind && w.slots[k].used)
                    rotation.Append(k, w.slots[k].tx);
            }
        }
        EXPECT_EQ(read.owner.list.slotIndexes, rotation.slotIndexes);
        EXPECT_EQ(read.owner.list.txNumbers, rotation.txNumbers);
        if (HasFailure())
            return;
    }
}

} // namespace
