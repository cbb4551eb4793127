// Writing the settings stream in the current version.
#include "schedule/SettingsStreamFormat.h"
#include "utility/BinOStream.h"

namespace VexilHorolan {

namespace {

// The order of the fields is the format: the reader's ReadCurrentRecord takes them in the same
// sequence, so a field added or moved here needs the same change there and a new version.
void WriteRecord(ZEL::BinOStream& out, const HwTypeSettings& record) {
    const ScheduleSettings& s = record.settings;
    out << record.hwType;
    out.WriteString(s.summary);
    out << s.baselineEnabled << s.baselineVolts << s.recordSeconds << static_cast<int>(s.recordUnit)
        << s.recordTimeAux;
    out.WriteString(s.recordTimeText);
    out << s.everySeconds << static_cast<int>(s.everyUnit) << s.everyTimeAux;
    out.WriteString(s.everyTimeText);
    out << s.idleGapSeconds << s.cycleSeconds << s.useFromTo << s.fromTime << s.toTime << s.everyDay
        << s.forDays << s.autosave << s.addComments << s.forceEndTime << s.singleDocumentRecording
        << s.txAlwaysActive;
    // The place where older versions kept a display option that is no longer stored.
    out << 0;
    s.txBits.Write(out);
    out << s.extraIndex;
    // Stored field by field, not slot by slot: eight used flags, eight transmitters, then eight
    // paths.
    for (int i = 0; i < SlotCount; ++i)
        out << s.slots[i].used;
    for (int i = 0; i < SlotCount; ++i)
        out << s.slots[i].tx;
    for (int i = 0; i < SlotCount; ++i)
        out.WriteString(s.slots[i].path);
}

} // namespace

void WriteSettingsStream(ZEL::BinOStream& out, bool monitorMode, int hwKind, const IdList& txList,
                         const HwTypeRecords& records) {
    // The reader skips the word written as 1 and checks both counts against the bytes left.
    out << SettingsStreamVersion << monitorMode << 1 << static_cast<int>(records.size()) << hwKind
        << txList.Count();
    // The reader discards these values and rebuilds the rotation from the used slots, but it needs
    // exactly Count() words here to find the first record.
    for (int i = 0; i < txList.Count(); ++i)
        out << txList.GetAt(i);
    for (const HwTypeSettings& record : records)
        WriteRecord(out, record);
}

} // namespace VexilHorolan
