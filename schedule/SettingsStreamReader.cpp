// Reading the settings stream of any version from the second on. Versions 2 and 3 predate the hardware
// kinds: they describe a pod schedule whose transmitters come from a bit set. Every later version is read
// as the current layout, with the fields that came with versions 5, 6 and 7 read only from streams that
// have them.
#include "schedule/SettingsStreamFormat.h"
#include "utility/BinIStream.h"

namespace VexilHorolan {

namespace {

// No layout stores a record in fewer bytes, whatever its texts hold.
constexpr long long MinRecordBytes = 100;
constexpr long long WordBytes = 4;

class SettingsReader {
public:
    SettingsReader(ZEL::BinIStream& in, long long end) : in_(in), end_(end) {}

    bool Read(StoredSettings& read) {
        // The version gates compare unsigned: a negative version is read as the newest.
        const unsigned long version = in_.Read32();
        if (version == 2 || version == 3)
            ReadOldLayout(version, read);
        else
            ReadCurrentLayout(version, read);
        return in_.Good();
    }

private:
    int Int() {
        int value = 0;
        in_ >> value;
        return value;
    }
    bool Bool() {
        bool value = false;
        in_ >> value;
        return value;
    }
    double Double() {
        double value = 0.0;
        in_ >> value;
        return value;
    }
    ZEL::Time TimeValue() {
        ZEL::Time value;
        in_ >> value;
        return value;
    }
    ZEL::String Text() {
        ZEL::String value;
        in_.ReadString(value);
        return value;
    }

    // A count of items that take at least itemBytes each. A count that promises more than the bytes left
    // fails the stream and gives 0. Without a known end the items are read until the bytes run out.
    unsigned long Count(long long itemBytes) {
        const unsigned long count = in_.Read32();
        if (end_ < 0)
            return in_.Good() ? count : 0;
        long position = 0;
        if (!in_.Good() || in_.GetPosition(&position) != S_OK ||
            static_cast<long long>(count) > (end_ - position) / itemBytes) {
            in_.SetFail();
            return 0;
        }
        return count;
    }

    void ReadCurrentLayout(unsigned long version, StoredSettings& read) {
        read.monitorMode = Bool();
        Int();
        const unsigned long records = Count(MinRecordBytes);
        read.hwKind = Int();
        // The stored rotation is rebuilt from the slots below.
        const unsigned long transmitters = Count(WordBytes);
        for (unsigned long i = 0; i < transmitters && in_.Good(); ++i)
            Int();
        read.txList.Clear();
        for (unsigned long i = 0; i < records && in_.Good(); ++i) {
            HwTypeSettings record;
            ReadCurrentRecord(version, record);
            if (static_cast<long long>(i) == read.hwKind)
                AppendUsedSlots(record.settings, read.txList);
            read.records.push_back(record);
        }
    }

    void ReadCurrentRecord(unsigned long version, HwTypeSettings& record) {
        ScheduleSettings& s = record.settings;
        record.hwType = Int();
        s.summary = Text();
        s.baselineEnabled = Bool();
        s.baselineVolts = Double();
        ReadTimes(s);
        s.useFromTo = Bool();
        s.fromTime = TimeValue();
        s.toTime = TimeValue();
        s.everyDay = Bool();
        s.forDays = Int();
        s.autosave = Bool();
        s.addComments = Bool();
        s.forceEndTime = Bool();
        if (version >= 5)
            s.singleDocumentRecording = Bool();
        if (version >= 7)
            s.txAlwaysActive = Bool();
        Int();
        s.showFp = false;
        s.txBits.Read(in_);
        s.extraIndex = Int();
        for (int i = 0; i < SlotCount; ++i)
            s.slots[i].used = Bool();
        for (int i = 0; i < SlotCount; ++i)
            s.slots[i].tx = Int();
        if (version >= 6) {
            for (int i = 0; i < SlotCount; ++i)
                s.slots[i].path = Text();
        }
    }

    // The recording time, the time between recordings and the gaps, as every layout stores them.
    void ReadTimes(ScheduleSettings& s) {
        s.recordSeconds = Double();
        s.recordUnit = static_cast<unsigned>(Int());
        s.recordTimeAux = Int();
        s.recordTimeText = Text();
        s.everySeconds = Double();
        s.everyUnit = static_cast<unsigned>(Int());
        s.everyTimeAux = Int();
        s.everyTimeText = Text();
        s.idleGapSeconds = Double();
        s.cycleSeconds = Double();
    }

    static void AppendUsedSlots(const ScheduleSettings& s, IdList& list) {
        for (int i = 0; i < SlotCount; ++i) {
            if (s.slots[i].used)
                list.Append(i, s.slots[i].tx);
        }
    }

    void ReadOldLayout(unsigned long version, StoredSettings& read) {
        read.oldLayout = true;
        Int();
        read.autosave = Bool();
        Int();
        read.monitorMode = Bool();
        const unsigned long records = Count(MinRecordBytes);
        Int();
        read.currentTx = Int();
        read.hwKind = HwPod;
        for (unsigned long i = 0; i < records && in_.Good(); ++i) {
            HwTypeSettings record;
            ReadOldRecord(version, record);
            // The record serves both the no-hardware kind and the pod.
            read.records.push_back(record);
            read.records.push_back(record);
        }
        // The rotation is that of the pod's record, the first record's second copy, whatever follows it.
        read.txList.Clear();
        if (read.records.size() > HwPod)
            AppendUsedSlots(read.records[HwPod].settings, read.txList);
    }

    void ReadOldRecord(unsigned long version, HwTypeSettings& record) {
        ScheduleSettings& s = record.settings;
        record.hwType = Int();
        if (version == 2)
            s.txBits.AssignWord(in_.Read32());
        else
            s.txBits.Read(in_);
        FillSlotsFromBits(s);
        s.summary = Text();
        ReadTimes(s);
        s.extraIndex = Int();
        s.useFromTo = Bool();
        s.fromTime = TimeValue();
        s.toTime = TimeValue();
    }

    // The first eight transmitters of the set go to slots 0 to 7 in turn; a full set means transmitters 0
    // to 7.
    static void FillSlotsFromBits(ScheduleSettings& s) {
        if (s.txBits.IsFull()) {
            for (int i = 0; i < SlotCount; ++i)
                UseSlot(s, i, i);
            return;
        }
        const long long length = s.txBits.BitLength();
        int filled = 0;
        for (unsigned bit = 0; filled < SlotCount && (length < 0 || bit < length); ++bit) {
            if (s.txBits.Test(bit))
                UseSlot(s, filled++, static_cast<int>(bit));
        }
    }

    static void UseSlot(ScheduleSettings& s, int slot, int tx) {
        s.slots[slot].used = true;
        s.slots[slot].tx = tx;
    }

    ZEL::BinIStream& in_;
    const long long end_;
};

} // namespace

bool ReadSettingsStream(ZEL::BinIStream& in, long long end, StoredSettings& read) {
    try {
        return SettingsReader(in, end).Read(read);
    } catch (...) {
        // A damaged text or bit-set record.
        return false;
    }
}

} // namespace VexilHorolan
