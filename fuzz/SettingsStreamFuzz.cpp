// The settings stream of the extension document, loaded as the host loads it: each input is read whole or
// leaves the settings as they were; settings read are saved again and must load the same.
#include "fuzz/FuzzEngine.h"
#include "fuzz/StreamBytes.h"

#include "schedule/PersistStreamSettings.h"
#include "tests/schedule/SettingsImage.h"

#include <memory>

namespace {

using namespace VexilHorolan;

// A settings stream with its owner, as its document holds it, starting from values a load must replace
// or keep.
struct Loaded {
    Loaded() : stream(new PersistStreamSettings(&owner)) {
        stream->AddRef();
        stream->records.assign(1, HwTypeSettings());
        stream->records[0].settings.summary = L"kept";
        stream->monitorMode = true;
        stream->hwKind = HwStim;
        owner.list.Append(3, 5);
    }
    ~Loaded() { stream->Release(); }
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;

    HRESULT Load(const std::string& bytes) {
        Fuzz::MemoryIStream memory(bytes);
        return stream->Load(&memory);
    }
    std::string Save() {
        Fuzz::MemoryIStream memory;
        Fuzz::Check(stream->Save(&memory, TRUE) == S_OK, "settings read could not be saved");
        return memory.bytes;
    }
    bool RecordsKept() const {
        return stream->records.size() == 1 && stream->records[0].settings.summary == ZEL::String(L"kept");
    }
    bool Kept() const {
        return RecordsKept() && stream->monitorMode && stream->hwKind == HwStim &&
               owner.list.slotIndexes == std::vector<int>{3} && owner.list.txNumbers == std::vector<int>{5};
    }

    FakeOwner owner;
    PersistStreamSettings* stream;
};

// Whether the rotation is empty or the used slots of one of the records, as every complete read rebuilds it.
bool RotationOfARecord(const IdList& list, const HwTypeRecords& records) {
    if (list.slotIndexes.empty())
        return true;
    for (const HwTypeSettings& record : records) {
        IdList used;
        for (int i = 0; i < SlotCount; ++i) {
            if (record.settings.slots[i].used)
                used.Append(i, record.settings.slots[i].tx);
        }
        if (used.slotIndexes == list.slotIndexes && used.txNumbers == list.txNumbers)
            return true;
    }
    return false;
}

void ReadInput(const std::string& input) {
    Loaded first;
    // Every load answers S_OK, so that the host opens the data file; a stream that is not read leaves the
    // settings as they were.
    Fuzz::Check(first.Load(input) == S_OK, "a load answered other than S_OK");
    if (first.RecordsKept()) {
        Fuzz::Check(first.Kept(), "a stream not read changed some of the settings");
        return;
    }
    for (const HwTypeSettings& record : first.stream->records)
        Fuzz::Check(record.settings.slots.size() == 8, "a record read has other than eight slots");
    Fuzz::Check(first.owner.list.slotIndexes.size() == first.owner.list.txNumbers.size(),
                "the rotation read has slots and transmitters of different counts");
    Fuzz::Check(RotationOfARecord(first.owner.list, first.stream->records),
                "the rotation read is not the used slots of a record");
    // Saved, loaded and saved again, the stream is the same to the byte: every value came back (a
    // comparison of the values would take a stored NaN for a change).
    const std::string saved = first.Save();
    Loaded second;
    Fuzz::Check(second.Load(saved) == S_OK, "settings saved again do not load");
    Fuzz::Check(second.Save() == saved, "settings saved again load different values");
}

std::string Bytes(const ::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::vector<std::string> Seeds() {
    Loaded pod;
    pod.stream->records.assign(3, HwTypeSettings());
    pod.stream->records[1].hwType = HwPod;
    DocSlot& slot = pod.stream->records[1].settings.slots[2];
    slot.used = true;
    slot.tx = 4;
    slot.path = L"C:\\runs\\a \u00e9t\u00e9.zelvxl";
    pod.stream->records[1].settings.txBits.Set(70);
    pod.stream->records[2].settings.summary = L"Stimulus every hour";
    pod.stream->hwKind = HwPod;
    pod.stream->monitorMode = false;
    pod.owner.list.Clear();
    pod.owner.list.Append(2, 4);
    // One record, as a load starts from, but another: a stream read is told from one refused by its records.
    Loaded plain;
    plain.stream->records[0].settings.summary = L"plain";
    std::vector<std::string> seeds{pod.Save(), plain.Save()};
    // The layouts of every earlier version.
    for (unsigned long version : {4ul, 5ul, 6ul, 7ul})
        seeds.push_back(Bytes(CurrentLayoutStream(version)));
    seeds.push_back(Bytes(CurrentLayoutStream(7, false)));
    seeds.push_back(Bytes(OldLayoutStream(2, false, {0x5})));
    seeds.push_back(Bytes(OldLayoutStream(3, false, {0xAAAAA})));
    seeds.push_back(Bytes(OldLayoutStream(3, true, {0x1, 0x0})));
    return seeds;
}

} // namespace

int main(int argc, char** argv) { return Fuzz::Run(argc, argv, {"settingsstream", Seeds(), ReadInput}); }
