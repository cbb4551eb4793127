// The schedule file reads back every schedule the writer writes: seeded records over the ranges the
// settings dialog and the reader accept, with non-ASCII texts and NUL units. What differs is only what the
// format defines, each difference named where the expected record is made.
#include "schedule/ScheduleFileFormat.h"
#include "tests/schedule/RandomSchedule.h"
#include "tests/schedule/StoredSchedule.h"
#include "windows/ScheduleFileWriter.h"

#include <gtest/gtest.h>

#include <locale>

namespace {

using namespace VexilHorolan;

const wchar_t* const FilePath = L"c:\\plans\\plan.zelhoro";

// A text as the file gives it back: every character the reader takes for white space, every "?" and every
// NUL becomes a space, and the empty text a single space.
ZEL::String AsFileGivesBack(const ZEL::String& text) {
    if (text.IsEmpty())
        return L" ";
    const auto& classic = std::use_facet<std::ctype<wchar_t>>(std::locale::classic());
    std::wstring units = Units(text);
    for (wchar_t& unit : units) {
        if (unit == L'?' || unit == L'\0' || classic.is(std::ctype_base::space, unit))
            unit = L' ';
    }
    return units.c_str();
}

// A path of a data file: beside the schedule file (written as its bare name, the folders compared without
// regard to case), elsewhere (written whole), or too short to name a file (left out).
struct SlotFile {
    ZEL::String path;
    ZEL::String written;
};

SlotFile RandomSlotFile(RandomSchedule& random) {
    ZEL::String name = random.Text(false);
    name.Replace(L'\\', L'_');
    name.Append(L".zelvxl");
    switch (random.Between(0, 3)) {
    case 0: {
        ZEL::String path(L"C:\\Plans\\");
        path.Append(name);
        return {path, name};
    }
    case 1:
        return {L"x", L""};
    default: {
        ZEL::String path(L"D:\\runs\\");
        path.Append(name);
        return {path, path};
    }
    }
}

TEST(ScheduleFileRoundTrip, SeededSchedulesComeBackAsTheFormatDefines) {
    RandomSchedule random(11);
    for (int n = 0; n < 150; ++n) {
        SCOPED_TRACE(testing::Message() << "schedule " << n);
        HwTypeRecords records = random.Records(true);
        // The text and transmitter of every slot the file lists, per record.
        std::vector<std::vector<std::pair<ZEL::String, int>>> entries(records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            for (DocSlot& slot : records[i].settings.slots) {
                const SlotFile file = RandomSlotFile(random);
                slot.path = file.path;
                if (slot.used && file.written.Length() > 1)
                    entries[i].push_back({file.written, slot.tx});
            }
        }
        IdList order;
        order.Append(random.Between(0, 7), random.Between(0, 11));
        const ScheduleFileSource source{records, random.Between(0, 2), random.Coin(), order,
                                        [](const DocSlot& slot) { return slot.path; }};
        std::string bytes;
        ASSERT_TRUE(FormatScheduleFile(source, FilePath, bytes));
        ScheduleFileContents read;
        ASSERT_TRUE(ParseScheduleFile(DecodeScheduleFileBytes(bytes), read));

        EXPECT_EQ(read.monitorMode, source.monitorMode);
        EXPECT_EQ(read.hwKind, source.hwKind);
        ASSERT_EQ(read.records.size(), records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "record " << i);
            // The file keeps the texts as above, the days of an every-day schedule only when they are a
            // valid count, and the times of day without their offsets; it holds no transmitter set.
            HwTypeSettings expected = records[i];
            ScheduleSettings& e = expected.settings;
            e.summary = AsFileGivesBack(e.summary);
            e.recordTimeText = AsFileGivesBack(e.recordTimeText);
            e.everyTimeText = AsFileGivesBack(e.everyTimeText);
            e.forDays = StoredDays(e);
            ExpectSameScheduleFields(read.records[i], expected, false);
            const ScheduleSettings& r = read.records[i].settings;
            EXPECT_EQ(r.txBits.BitLength(), 0);
            // The slots that name a file are packed to the front and selected afresh by the loader.
            for (int k = 0; k < SlotCount; ++k) {
                const bool entry = k < static_cast<int>(entries[i].size());
                EXPECT_FALSE(r.slots[k].used) << "slot " << k;
                EXPECT_EQ(Units(r.slots[k].path), entry ? Units(AsFileGivesBack(entries[i][k].first)) : L" ")
                    << "slot " << k;
                EXPECT_EQ(r.slots[k].tx, entry ? entries[i][k].second : 0) << "slot " << k;
            }
        }
        if (HasFailure())
            return;
    }
}

} // namespace
