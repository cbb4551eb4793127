#include "windows/ScheduleFileWriter.h"
#include "schedule/ScheduleFileFormat.h"
#include "schedule/ScheduleFileText.h"
#include "windows/FileReplacement.h"
#include "windows/ScheduleFileNames.h"
#include "windows/ScheduleFileValues.h"

namespace VexilHorolan {

namespace {

// The writer's lines; a value that cannot be written spoils the whole text.
class FileLines {
public:
    bool Good() const { return good_; }
    const std::string& Bytes() const { return bytes_; }

    void Int(long long value) {
        bytes_ += std::to_string(value);
        EndLine();
    }
    void Bool(bool value) { Int(value ? 1 : 0); }
    void Number(double value) {
        good_ = AppendFileNumber(bytes_, value) && good_;
        EndLine();
    }
    void Text(const ZEL::String& text) {
        good_ = AppendFileText(bytes_, text) && good_;
        EndLine();
    }

private:
    void EndLine() { bytes_ += "\r\n"; }

    std::string bytes_;
    bool good_ = true;
};

// A data file beside the schedule file is named by its bare name, unless that name is too short for the
// reader to take it for a file.
ZEL::String PathInFile(const ZEL::String& path, const ZEL::String& filePath) {
    if (!(LowerCase(GetFolderPart(path)) == LowerCase(GetFolderPart(filePath))))
        return path;
    const ZEL::String name = GetFileNamePart(path);
    return name.Length() > 1 ? name : path;
}

struct Entry {
    int tx;
    ZEL::String path;
};

void WriteRecord(FileLines& out, const HwTypeSettings& record, const ScheduleFileSource& source,
                 const ZEL::String& filePath) {
    const ScheduleSettings& s = record.settings;
    out.Int(record.hwType);
    out.Text(s.summary);
    out.Bool(s.baselineEnabled);
    out.Number(s.baselineVolts);
    out.Number(s.recordSeconds);
    out.Int(s.recordUnit);
    out.Int(s.recordTimeAux);
    out.Text(s.recordTimeText);
    out.Number(s.everySeconds);
    out.Int(s.everyUnit);
    out.Int(s.everyTimeAux);
    out.Text(s.everyTimeText);
    out.Number(s.idleGapSeconds);
    out.Number(s.cycleSeconds);
    out.Bool(s.useFromTo);
    out.Number(s.fromTime.LocalValue());
    out.Number(s.toTime.LocalValue());
    out.Bool(s.everyDay);
    out.Int(StoredDays(s));
    out.Bool(s.autosave);
    out.Bool(s.addComments);
    out.Bool(s.forceEndTime);
    out.Bool(s.singleDocumentRecording);
    out.Bool(s.txAlwaysActive);
    // Whether full paths were shown: a loaded schedule shows names.
    out.Bool(false);
    out.Int(s.extraIndex);

    std::vector<Entry> entries;
    for (const DocSlot& slot : s.slots) {
        if (!slot.used)
            continue;
        const ZEL::String path = PathInFile(slot.path, filePath);
        if (path.Length() > 1 && source.savedPath && source.savedPath(slot).Length() > 1)
            entries.push_back({slot.tx, path});
    }
    // Which slots were selected: a loaded schedule selects its documents afresh.
    for (int i = 0; i < SlotCount; ++i)
        out.Bool(false);
    for (int i = 0; i < SlotCount; ++i)
        out.Int(i < static_cast<int>(entries.size()) ? entries[i].tx : 0);
    for (int i = 0; i < SlotCount; ++i)
        out.Text(i < static_cast<int>(entries.size()) ? entries[i].path : ZEL::String());
    out.Int(ScheduleFileSentinel);
}

} // namespace

bool FormatScheduleFile(const ScheduleFileSource& source, const ZEL::String& filePath, std::string& bytes) {
    FileLines out;
    out.Int(ScheduleFileVersion);
    out.Bool(source.monitorMode);
    // Whether the panel was shown: a loaded schedule always shows it.
    out.Bool(true);
    out.Int(static_cast<long long>(source.records.size()));
    out.Int(source.hwKind);
    out.Int(source.txOrder.Count());
    for (int i = 0; i < source.txOrder.Count(); ++i)
        out.Int(source.txOrder.GetAt(i));
    out.Int(ScheduleFileSentinel);
    for (const HwTypeSettings& record : source.records)
        WriteRecord(out, record, source, filePath);
    if (!out.Good())
        return false;
    bytes = out.Bytes();
    return true;
}

bool WriteScheduleFileAt(const ScheduleFileSource& source, const ZEL::String& filePath) {
    std::string bytes;
    return FormatScheduleFile(source, filePath, bytes) && ReplaceFileWith(filePath, bytes);
}

} // namespace VexilHorolan
