#include "schedule/ScheduleFileReader.h"
#include "framework/interfaces/KyrDocuments.h"
#include "schedule/HwTypeProxyBase.h"
#include "schedule/ModuleBox.h"
#include "schedule/ScheduleFileFormat.h"
#include "schedule/ScheduleFileText.h"
#include "schedule/ScheduleWindows.h"
#include "schedule/VexilHoroGlobal.h"

namespace VexilHorolan {

namespace {

constexpr UINT ProductCaption = 116;
constexpr UINT ReplaceQuestion = 223;
constexpr UINT UnreadableCaption = 218;
constexpr UINT UnreadableText = 219;
constexpr UINT CloseCaption = 205;
constexpr UINT CloseQuestion = 206;
constexpr UINT CancelledText = 242;
constexpr UINT RunningText = 243;
constexpr UINT Question = MB_YESNO | MB_ICONQUESTION;
constexpr UINT Error = MB_OK | MB_ICONERROR;
// No schedule file comes near this size.
constexpr LONGLONG MaxFileBytes = 1 << 20;

bool Unreadable(UINT caption = UnreadableCaption) {
    ShowModuleBox(caption, UnreadableText, Error);
    return false;
}

// The whole file; others may read and write it meanwhile.
bool ReadFileBytes(const ZEL::String& path, std::string& bytes) {
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    bool read = GetFileSizeEx(file, &size) && size.QuadPart <= MaxFileBytes;
    if (read) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        read =
            bytes.empty() || (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
                              got == bytes.size());
    }
    CloseHandle(file);
    return read;
}

bool IsAbsolutePath(const ZEL::String& text) {
    return text[0] == L'\\' || text[0] == L'/' || text[1] == L':' || (text.Length() > 2 && text[2] == L':');
}

ZEL::String Lower(ZEL::String text) {
    text.MakeLower();
    return text;
}

// The slot paths of the records become full paths, names without a folder taken to be beside the schedule
// file; a slot whose data file is in the current schedule keeps that slot's open document, and its use
// and transmitter unless the file selects the slot itself. Files saved from the settings select no slot
// (the documents are chosen afresh in the rows); a file that selects its data files is recorded as it
// says, as the stimulator's settings have no rows to choose them again.
void ResolveSlotPaths(HwTypeRecords& read, const ZEL::String& filePath, const std::vector<DocSlot>& current) {
    const ZEL::String folder = GetFolderPart(filePath);
    for (HwTypeSettings& record : read) {
        for (DocSlot& slot : record.settings.slots) {
            const ZEL::String text = slot.path;
            slot.path = ZEL::String();
            if (text.Length() <= 1)
                continue;
            ZEL::String path = text;
            if (!IsAbsolutePath(text))
                path = ZEL::String(folder).Append(L'\\').Append(text);
            const ZEL::String key = Lower(path);
            for (const DocSlot& known : current) {
                if (Lower(known.path) == key) {
                    const DocSlot read = slot;
                    slot = known;
                    if (read.used) {
                        slot.used = true;
                        slot.tx = read.tx;
                    }
                }
            }
            slot.path = path;
            slot.marked = true;
        }
    }
}

int PathCount(const std::vector<DocSlot>& slots) {
    int count = 0;
    for (const DocSlot& slot : slots)
        count += slot.path.IsEmpty() ? 0 : 1;
    return count;
}

// Room for the schedule's data files beside the open documents, closing them all when the user agrees.
bool MakeRoomForDocuments(VexilHoroGlobal& global, HwTypeRecords& read) {
    LONG open = 0;
    global.DocumentManager()->GetDocumentCount(&open);
    if (open + PathCount(read.back().settings.slots) <= SlotCount)
        return true;
    if (ShowModuleBox(CloseCaption, CloseQuestion, Question) != IDYES)
        return false;
    ScheduleWindows* windows = InstalledScheduleWindows();
    const HRESULT closed = windows ? windows->CloseAllDocuments() : E_FAIL;
    if (closed == S_FALSE) {
        ShowModuleBox(CloseCaption, CancelledText, Error);
        return false;
    }
    if (closed != S_OK)
        return Unreadable(CloseCaption);
    for (int k = 0; k < HwKindCount; ++k) {
        for (DocSlot& slot : read[k].settings.slots) {
            slot.used = false;
            slot.view = nullptr;
            slot.document = nullptr;
        }
    }
    return true;
}

void Apply(VexilHoroGlobal& global, ScheduleFileContents& file, int* kind, HwTypeRecords& records) {
    global.SetMonitorMode(file.monitorMode);
    global.SetShowPanel(true);
    global.TxList().Clear();
    *kind = file.hwKind;
    records = std::move(file.records);
    const ScheduleSettings& record = records[file.hwKind].settings;
    global.DocSlots() = record.slots;
    global.SetAddComments(record.addComments);
    global.SetTxAlwaysActive(record.txAlwaysActive);
    if (global.GetPanel())
        global.Proxy().ClosePanel(0);
    if (file.hwKind == HwPod)
        global.SetHwTypeJNPod(records);
    else if (file.hwKind == HwStim)
        global.SetHwTypeKMStim(records);
    else
        global.SetHwTypeNone(records);
    global.SetScheduleFromFile(true);
}

} // namespace

bool LoadScheduleFile(VexilHoroGlobal& global, const ZEL::String& path, int* kind, HwTypeRecords& records) {
    if (global.IsRunning()) {
        ShowModuleBox(ProductCaption, RunningText, Error);
        return false;
    }
    if (global.ScheduleFromFile() && ShowModuleBox(ProductCaption, ReplaceQuestion, Question) != IDYES)
        return false;
    std::string bytes;
    if (!global.DocumentManager() || !ReadFileBytes(path, bytes))
        return Unreadable();
    ScheduleFileContents file;
    if (!ParseScheduleFile(DecodeScheduleFileBytes(bytes), file))
        return Unreadable();
    ResolveSlotPaths(file.records, path, records[file.hwKind].settings.slots);
    if (!MakeRoomForDocuments(global, file.records))
        return false;
    Apply(global, file, kind, records);
    return true;
}

} // namespace VexilHorolan
