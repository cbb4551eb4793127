// The schedule-file reader: each input is a file's bytes. A file read is written again by the writer, and
// what it writes must read back and write again to the same bytes.
#include "fuzz/FuzzEngine.h"

#include "schedule/ScheduleFileFormat.h"
#include "tests/schedule/ScheduleFileImage.h"
#include "windows/ScheduleFileWriter.h"

#include <cmath>

namespace {

using namespace VexilHorolan;

const ZEL::String FilePath = L"C:\\fuzz\\schedule.zelhoro";

// The rotation a schedule of the file would run: the used slots of the record of its kind.
IdList Rotation(const ScheduleFileContents& contents) {
    IdList list;
    if (contents.hwKind >= 0 && contents.hwKind < static_cast<int>(contents.records.size())) {
        const auto& slots = contents.records[contents.hwKind].settings.slots;
        for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
            if (slots[i].used)
                list.Append(i, slots[i].tx);
        }
    }
    return list;
}

// The file's bytes as the writer writes them once the documents it names are open, as loading the file
// opens them; false when the writer refuses the schedule.
bool Written(ScheduleFileContents contents, std::string& bytes) {
    for (HwTypeSettings& record : contents.records) {
        for (DocSlot& slot : record.settings.slots)
            slot.used = slot.path.Length() > 1;
    }
    const IdList rotation = Rotation(contents);
    const ScheduleFileSource source{contents.records, contents.hwKind, contents.monitorMode, rotation,
                                    [](const DocSlot& slot) { return slot.path; }};
    return FormatScheduleFile(source, FilePath, bytes);
}

void CheckContents(const ScheduleFileContents& contents) {
    Fuzz::Check(contents.records.size() >= HwKindCount, "a file read has fewer records than hardware kinds");
    Fuzz::Check(contents.hwKind >= 0 && contents.hwKind < HwKindCount, "a file read has an unknown hardware kind");
    for (const HwTypeSettings& record : contents.records) {
        Fuzz::Check(record.settings.slots.size() == 8, "a record read has other than eight slots");
        for (const DocSlot& slot : record.settings.slots)
            Fuzz::Check(slot.tx >= 0 && slot.tx < 12, "a slot read has a transmitter outside the pod's");
        Fuzz::Check(std::isfinite(record.settings.recordSeconds) && std::isfinite(record.settings.everySeconds),
                    "a time read is not finite");
    }
}

void ReadInput(const std::string& input) {
    ScheduleFileContents contents;
    if (!ParseScheduleFile(DecodeScheduleFileBytes(input), contents))
        return;
    CheckContents(contents);
    std::string written;
    if (!Written(contents, written))
        return;
    ScheduleFileContents again;
    Fuzz::Check(ParseScheduleFile(DecodeScheduleFileBytes(written), again), "a file written again does not read back");
    CheckContents(again);
    Fuzz::Check(again.hwKind == contents.hwKind && again.monitorMode == contents.monitorMode,
                "a file written again reads back another kind or mode");
    std::string rewritten;
    Fuzz::Check(Written(again, rewritten) && rewritten == written, "a file written twice differs");
}

std::vector<std::string> Seeds() {
    ScheduleFileText pod;
    pod.kind = "1";
    pod.transmitters = {"1", "4"};
    pod.records[1].used[0] = pod.records[1].used[3] = "1";
    pod.records[1].tx[3] = "11";
    pod.records[1].paths[0] = "night.zelvxl";
    pod.records[1].paths[3] = "D:\\runs\\a?b.zelvxl";
    ScheduleFileText older;
    older.version = "6";
    older.kind = "2";
    older.records[2].baselineEnabled = "1";
    std::vector<std::string> seeds{ScheduleFileText().Text(), pod.Text(), older.Text()};

    // What the writer itself writes, with a byte-order mark and without.
    ScheduleFileContents contents;
    contents.records.assign(HwKindCount, HwTypeSettings());
    contents.hwKind = HwPod;
    contents.monitorMode = true;
    ScheduleSettings& record = contents.records[HwPod].settings;
    record.slots[1].used = true;
    record.slots[1].tx = 7;
    record.slots[1].path = L"C:\\fuzz\\r\u00e9sum\u00e9 night.zelvxl";
    record.slots[5].used = true;
    record.slots[5].path = L"\\\\server\\share\\day.zelvxl";
    record.summary = L"Record 5 min every 1 h";
    record.recordSeconds = 2.5;
    std::string written;
    if (Written(contents, written)) {
        seeds.push_back(written);
        seeds.push_back("\xEF\xBB\xBF" + written);
    }
    return seeds;
}

} // namespace

int main(int argc, char** argv) { return Fuzz::Run(argc, argv, {"schedulefile", Seeds(), ReadInput}); }
