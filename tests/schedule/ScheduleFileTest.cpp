// The schedule-file reader on files on disk: what a file holds and where its data files are, the
// questions it asks, and the files it refuses without changing the schedule.
#include "host/boxes/MessageBoxAnswerer.h"
#include "host/boxes/Utf8.h"
#include "schedule/HwTypeProxyBase.h"
#include "schedule/JNHoroPodProxy.h"
#include "schedule/KMStimProxy.h"
#include "schedule/ScheduleFileReader.h"
#include "schedule/ScheduleFileText.h"
#include "schedule/VexilHoroGlobal.h"
#include "tests/schedule/FakeHost.h"
#include "tests/schedule/FakeWindows.h"
#include "tests/schedule/ScheduleFileImage.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

namespace {

using namespace VexilHorolan;

// The expected boxes are written as caption, colon and text, the form in which the fixture's
// answerer stores them, so they compare as whole strings.
const std::string Unreadable =
    "Horolan: The Horolan settings file could not be read.\nThe schedule cannot be loaded.";
const std::string ReplaceQuestion = "Horolan: Loading this schedule will replace\nyour current loaded "
                                    "schedule.\n\nDo you want to load this schedule?";
const std::string CloseQuestion =
    "Horolan: Vexil data files must be closed to open this schedule.\n\nDo you want to open this schedule?";
const std::string Cancelled = "Horolan: Operation canceled by user.";

// Closing every document answers as the test says; the settings dialog is cancelled.
class ClosingWindows : public FakeWindows {
public:
    // Counts the call before answering, so refused and failed attempts count too. It leaves the
    // manager's document list as it is: after a successful close the fake manager still lists the
    // same documents.
    HRESULT CloseAllDocuments() override {
        ++closes;
        return closeResult;
    }
    int RunSettingsDialog(OWL::TWindow*, int, VexilHoroGlobal&, bool*, int*, HwTypeRecords*) override {
        ++dialogs;
        return IDCANCEL;
    }
    HRESULT closeResult = S_OK;
    int closes = 0;
    int dialogs = 0;
};

// Makes at most the one document it holds itself, and counts requests whether or not they succeed.
class NewDocumentManager : public FakeDocumentManager {
public:
    HRESULT STDMETHODCALLTYPE NewDocument(LONG, IUnknown** document) override {
        // The request is counted first, so a test can tell a failed attempt from none at all. On
        // success the caller receives one reference, which it has to release; on failure the
        // pointer is null and no reference is added.
        ++newDocuments;
        *document = canMake ? static_cast<IHostDocumentView*>(&made) : nullptr;
        if (canMake)
            made.AddRef();
        return canMake ? S_OK : E_FAIL;
    }
    bool canMake = true;
    int newDocuments = 0;
    FakeDocument made;
};

// Sets up a global object over a fake document manager and fake windows, with a temporary folder
// for the files. Tests describe a file with ScheduleFileText, pass its text to Load, then look at
// the global object and at the boxes recorded on the way.
class ScheduleFileTest : public testing::Test {
protected:
    ScheduleFileTest() {
        global->SetDocumentManager(&manager);
        windows.logPanels = false;
    }
    // Detaches the manager while both objects still exist, since the global object holds a plain
    // pointer to a member of this fixture.
    ~ScheduleFileTest() override { global->SetDocumentManager(nullptr); }

    // Binary mode keeps the CR LF endings as written; text mode on Windows would turn them into CR
    // CR LF. The stream is a temporary that closes at the end of its statement, so the file is
    // complete when the path is returned.
    std::wstring Write(const std::string& bytes, const wchar_t* name = L"plan.zelhoro") {
        const std::wstring path = folder / name;
        std::ofstream(path.c_str(), std::ios::binary) << bytes;
        return path;
    }
    // The reader gives the kind back through a pointer, and it is stored even after a refusal. A
    // reader that changed the kind and then refused the file would therefore be caught by
    // ExpectScheduleKept.
    bool Load(const std::string& bytes, const wchar_t* name = L"plan.zelhoro") {
        int kind = global->HwKind();
        const bool read = LoadScheduleFile(*global, Write(bytes, name).c_str(), &kind, global->Records());
        global->SetHwKind(kind);
        return read;
    }
    std::string Folder() const { return Utf8(folder.Path()); }
    void OpenDocuments(int count) {
        // The vector gets its final size before addresses are taken, because resizing can move its
        // elements. For the same reason the manager's old pointers are dropped and collected again
        // on each call.
        open.resize(count);
        manager.documents.clear();
        for (FakeDocument& document : open)
            manager.documents.push_back(&document);
    }

    // The order of these members matters, since they are destroyed in reverse: the answerer goes
    // before the boxes its callback fills, and the global object before the manager, windows and
    // folder.
    TempFolder folder;
    ClosingWindows windows;
    NewDocumentManager manager;
    std::vector<FakeDocument> open;
    std::unique_ptr<VexilHoroGlobal> global = std::make_unique<VexilHoroGlobal>();
    std::vector<std::string> boxes;
    // Each box shown is recorded here. A test that expects a question queues the answer before the
    // load that asks it.
    MessageBoxAnswerer answerer{[this](const MessageBoxAnswerer::Box& box) {
        boxes.push_back(Utf8(box.caption) + ": " + Utf8(box.text));
    }};
};

TEST_F(ScheduleFileTest, AFileBecomesTheScheduleOfItsHardwareKind) {
    ScheduleFileText file;
    file.monitorMode = "1";
    file.panelShown = "0";
    file.kind = "1";
    file.transmitters = {"3", "5"};
    // Kind 1 selects the record at index 1, so the changed values go there; records 0 and 2 keep
    // their defaults and show whether values ended up in the wrong record.
    FileRecord& pod = file.records[1];
    pod.hwType = "1";
    pod.summary = "Nightly?pod?run";
    pod.baselineEnabled = "1";
    pod.baselineVolts = "2.5";
    pod.recordSeconds = "12.5";
    pod.recordUnit = "2";
    pod.recordAux = "4";
    pod.recordText = "12.5";
    // Numbers may be in exponent form: 1.5e3 has to read as 1500.
    pod.everySeconds = "1.5e3";
    pod.everyUnit = "6";
    pod.everyText = "0:25:00";
    pod.idleGap = "1475";
    pod.cycle = "12.5";
    pod.useFromTo = "1";
    pod.from = "28800";
    pod.to = "64800.5";
    pod.everyDay = "0";
    pod.days = "30";
    pod.autosave = pod.addComments = pod.forceEnd = pod.single = "1";
    pod.txAlwaysActive = "0";
    pod.showFp = "1";
    pod.extraIndex = "7";
    pod.used[0] = pod.used[2] = "1";
    pod.tx[0] = "4";
    pod.tx[2] = "11";
    pod.paths[0] = "night?1.zelvxl";
    pod.paths[2] = "D:\\runs\\night?2.zelvxl";
    // An entry from before the load, so that the count of 0 below shows that it was dropped. The
    // two transmitters in the file's header do not enter the list either.
    global->TxList().Append(0, 1);

    ASSERT_TRUE(Load(file.Text()));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(global->HwKind(), 1);
    EXPECT_TRUE(global->MonitorMode());
    // The file says 0 for the panel, yet the panel is shown after loading: that header value is
    // not taken over. The same holds below for showFp, written as 1 and read as false.
    EXPECT_TRUE(global->ShowsPanel());
    EXPECT_TRUE(global->ScheduleFromFile());
    EXPECT_EQ(global->TxList().Count(), 0);
    EXPECT_NE(dynamic_cast<JNHoroPodProxy*>(&global->Proxy()), nullptr);
    ASSERT_EQ(global->Records().size(), 3u);
    const ScheduleSettings& s = global->Records()[1].settings;
    EXPECT_EQ(global->Records()[1].hwType, 1);
    EXPECT_STREQ(s.summary.c_str(), L"Nightly pod run");
    EXPECT_TRUE(s.baselineEnabled);
    EXPECT_EQ(s.baselineVolts, 2.5);
    EXPECT_EQ(s.recordSeconds, 12.5);
    EXPECT_EQ(s.recordUnit, 2u);
    EXPECT_EQ(s.recordTimeAux, 4);
    EXPECT_STREQ(s.recordTimeText.c_str(), L"12.5");
    EXPECT_EQ(s.everySeconds, 1500.0);
    EXPECT_EQ(s.everyUnit, 6u);
    EXPECT_STREQ(s.everyTimeText.c_str(), L"0:25:00");
    EXPECT_EQ(s.idleGapSeconds, 1475.0);
    EXPECT_EQ(s.cycleSeconds, 12.5);
    EXPECT_TRUE(s.useFromTo);
    EXPECT_EQ(s.fromTime.LocalValue(), 28800.0);
    EXPECT_FALSE(s.fromTime.HasOffset());
    EXPECT_EQ(s.toTime.LocalValue(), 64800.5);
    EXPECT_FALSE(s.everyDay);
    EXPECT_EQ(s.forDays, 30);
    EXPECT_TRUE(s.autosave && s.addComments && s.forceEndTime && s.singleDocumentRecording);
    EXPECT_FALSE(s.txAlwaysActive);
    EXPECT_FALSE(s.showFp);
    EXPECT_EQ(s.extraIndex, 7);
    EXPECT_TRUE(s.slots[0].used && s.slots[2].used);
    EXPECT_EQ(s.slots[2].tx, 11);
    // A bare file name is joined to the folder of the schedule file, while a path with a drive
    // stays as it is. In both, the question mark stands for a space.
    EXPECT_EQ(Utf8(s.slots[0].path.c_str()), Folder() + "\\night 1.zelvxl");
    EXPECT_EQ(Utf8(s.slots[2].path.c_str()), "D:\\runs\\night 2.zelvxl");
    // The mark follows the path: slots 0 and 2 have one, and slot 1, written as a lone question
    // mark, has an empty path and no mark.
    EXPECT_TRUE(s.slots[0].marked && s.slots[2].marked);
    EXPECT_FALSE(s.slots[1].marked);
    EXPECT_TRUE(s.slots[1].path.IsEmpty());
    // The live schedule takes the record of the kind.
    EXPECT_EQ(Utf8(global->DocSlots()[0].path.c_str()), Folder() + "\\night 1.zelvxl");
    EXPECT_TRUE(global->DocSlots()[2].used);
    EXPECT_TRUE(global->AddComments());
    EXPECT_FALSE(global->TxAlwaysActive());
    // The other records are the file's too.
    EXPECT_STREQ(global->Records()[0].settings.summary.c_str(), L"Record 5 min every 1 h");
}

TEST_F(ScheduleFileTest, EachKindGetsItsProxy) {
    ScheduleFileText file;
    file.kind = "2";
    ASSERT_TRUE(Load(file.Text()));
    EXPECT_EQ(global->HwKind(), 2);
    EXPECT_NE(dynamic_cast<KMStimProxy*>(&global->Proxy()), nullptr);
    boxes.clear();
    // The first load left the schedule flagged as coming from a file, so the second one asks
    // before replacing it and needs an answer in the queue.
    answerer.Queue(IDYES);
    file.kind = "0";
    ASSERT_TRUE(Load(file.Text()));
    EXPECT_EQ(global->HwKind(), 0);
    // Kind 0 has neither of the two derived proxies, so the KMStimProxy of the first load must
    // have been replaced, not kept.
    EXPECT_EQ(dynamic_cast<KMStimProxy*>(&global->Proxy()), nullptr);
    EXPECT_EQ(dynamic_cast<JNHoroPodProxy*>(&global->Proxy()), nullptr);
}

TEST_F(ScheduleFileTest, FilesBeforeVersionSevenKeepTransmittersAlwaysActive) {
    ScheduleFileText file;
    file.version = "6";
    // These zeros do not reach the file, because Text leaves the line out for version 6. The
    // reader has to leave the line out as well, or every value after it would be read one line too
    // early, and supply true itself.
    for (FileRecord& record : file.records)
        record.txAlwaysActive = "0";
    ASSERT_TRUE(Load(file.Text()));
    for (const HwTypeSettings& record : global->Records())
        EXPECT_TRUE(record.settings.txAlwaysActive);
    EXPECT_TRUE(global->TxAlwaysActive());
}

TEST_F(ScheduleFileTest, SlotPathsAreResolvedAgainstTheFileFolder) {
    // The four kinds of path are relative, with a drive, on a server, and starting with a single
    // backslash; just the relative ones get the folder in front. A path of one character, whether
    // a question mark or a letter, counts as none. A record has eight places for paths, so this
    // table can hold at most eight rows.
    const struct {
        const char* written;
        std::string read;
    } cases[] = {
        {"data.zelvxl", Folder() + "\\data.zelvxl"},
        {"sub\\my?data.zelvxl", Folder() + "\\sub\\my data.zelvxl"},
        {"D:\\runs\\a?b.zelvxl", "D:\\runs\\a b.zelvxl"},
        {"\\\\server\\share\\a.zelvxl", "\\\\server\\share\\a.zelvxl"},
        {"\\runs\\a.zelvxl", "\\runs\\a.zelvxl"},
        {"?", ""},
        {"x", ""},
    };
    ScheduleFileText file;
    for (size_t i = 0; i < std::size(cases); ++i)
        file.records[0].paths[i] = cases[i].written;
    ASSERT_TRUE(Load(file.Text()));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const DocSlot& slot = global->Records()[0].settings.slots[i];
        EXPECT_EQ(Utf8(slot.path.c_str()), cases[i].read) << cases[i].written;
        EXPECT_EQ(slot.marked, !cases[i].read.empty()) << cases[i].written;
    }
}

// The open document comes from the current schedule; so do its use and transmitter, unless the file
// selects the data file itself.
TEST_F(ScheduleFileTest, ADataFileOfTheCurrentScheduleKeepsItsOpenDocumentAndTheFilesSelection) {
    // Row 1: the file does not select the data file, so use and transmitter 9 come from the
    // current schedule. Row 2: the file's transmitter 4 loses to the current 9, because its used
    // flag is 0. Row 3: the flag is 1, so both values come from the file, and the current false
    // and 0 are ignored.
    struct {
        bool currentUsed;
        int currentTx;
        const char* fileUsed;
        const char* fileTx;
        bool used;
        int tx;
    } const cases[] = {
        {true, 9, "0", "0", true, 9}, {false, 9, "0", "4", false, 9}, {false, 0, "1", "4", true, 4}};
    for (const auto& c : cases) {
        FakeDocument view;
        // Clears the slots that the previous round loaded, whose view pointers refer to a
        // FakeDocument that ended with that round.
        global->Records()[0].settings.slots.assign(SlotCount, DocSlot());
        DocSlot& current = global->Records()[0].settings.slots[5];
        // The current schedule has the file in slot 5 in capitals, the new file has it in slot 1
        // in small letters: the match must ignore both case and position.
        current.path = (folder.Path() + L"\\RUN.ZELVXL").c_str();
        current.used = c.currentUsed;
        current.tx = c.currentTx;
        current.view = &view;
        // The address serves as a value to recognise after the load. The test compares it and
        // makes no call through it.
        current.document = reinterpret_cast<IHostDataDocument*>(&view);
        ScheduleFileText file;
        file.records[0].paths[1] = "run.zelvxl";
        file.records[0].used[1] = c.fileUsed;
        file.records[0].tx[1] = c.fileTx;
        // The previous round's load set this flag; left set, it would bring up the replacement
        // question, for which no answer is queued.
        global->SetScheduleFromFile(false);
        ASSERT_TRUE(Load(file.Text()));
        const DocSlot& slot = global->Records()[0].settings.slots[1];
        EXPECT_EQ(slot.view, &view);
        EXPECT_EQ(slot.document, reinterpret_cast<IHostDataDocument*>(&view));
        EXPECT_EQ(slot.used, c.used) << c.fileUsed;
        EXPECT_EQ(slot.tx, c.tx) << c.fileUsed;
        EXPECT_TRUE(slot.marked);
        // The path comes from the new file, in its spelling; from the matching slot come the open
        // document and, in the first two rows, use and transmitter.
        EXPECT_EQ(Utf8(slot.path.c_str()), Folder() + "\\run.zelvxl");
        EXPECT_EQ(global->DocSlots()[1].view, &view);
        EXPECT_EQ(global->DocSlots()[1].used, slot.used);
    }
}

TEST_F(ScheduleFileTest, TextsOfOneCharacterReadBackAsOneSpace) {
    ScheduleFileText file;
    // For a text, a lone question mark is one space, unlike a path, where the same character means
    // empty.
    file.records[0].summary = "?";
    file.records[0].recordText = "?";
    ASSERT_TRUE(Load(file.Text()));
    EXPECT_STREQ(global->Records()[0].settings.summary.c_str(), L" ");
    EXPECT_STREQ(global->Records()[0].settings.recordTimeText.c_str(), L" ");
}

TEST_F(ScheduleFileTest, TextsAreUtf8OrOneCharacterAByte) {
    // The third summary is not valid UTF-8, since the byte FC cannot be followed by a plain
    // letter, so its bytes become characters of the same value: FC gives U+00FC and 80 gives
    // U+0080, not the euro sign. The byte-order mark stands before the version line and must be
    // skipped for that number to be read.
    const struct {
        const char* what;
        std::string prefix, summary;
    } cases[] = {{"UTF-8", "", "M\xC3\xBCller?\xE2\x82\xAC"},
                 {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF", "M\xC3\xBCller?\xE2\x82\xAC"},
                 {"bytes of the classic locale", "", "M\xFCller?\x80"}};
    // Goes by index with the cases above, so the two tables need the same order and length.
    const std::wstring expected[] = {L"M\u00FCller \u20AC", L"M\u00FCller \u20AC", L"M\u00FCller \u0080"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        ScheduleFileText file;
        file.records[0].summary = cases[i].summary;
        global->SetScheduleFromFile(false);
        ASSERT_TRUE(Load(cases[i].prefix + file.Text()));
        EXPECT_EQ(std::wstring(global->Records()[0].settings.summary.c_str()), expected[i]);
    }
}

// A schedule that differs from every file of the tests, to see that a refused file changes nothing.
void MarkSchedule(VexilHoroGlobal& global) {
    // Kind and proxy are set together because ExpectScheduleKept checks both. Monitor mode is off
    // against the 1 in the refused files, and the panel is off although a successful load turns it
    // on, so a partly applied file would show.
    global.SetHwKind(2);
    global.SetHwTypeKMStim(global.Records());
    global.SetMonitorMode(false);
    global.SetShowPanel(false);
    // This adds to the list and does not replace it, so a second call without clearing in between
    // leaves two entries and ExpectScheduleKept fails on its count of 1.
    global.TxList().Append(4, 6);
    global.Records()[2].settings.summary = L"kept";
    global.DocSlots()[3].path = L"kept.zelvxl";
}

void ExpectScheduleKept(VexilHoroGlobal& global) {
    EXPECT_EQ(global.HwKind(), 2);
    EXPECT_NE(dynamic_cast<KMStimProxy*>(&global.Proxy()), nullptr);
    EXPECT_FALSE(global.MonitorMode());
    EXPECT_FALSE(global.ShowsPanel());
    EXPECT_EQ(global.TxList().Count(), 1);
    // ASSERT_EQ leaves just this helper, not the calling test; it is here to protect the index 2
    // on the next line.
    ASSERT_EQ(global.Records().size(), 3u);
    EXPECT_STREQ(global.Records()[2].settings.summary.c_str(), L"kept");
    EXPECT_STREQ(global.DocSlots()[3].path.c_str(), L"kept.zelvxl");
    // MarkSchedule does not set this flag, so this check holds only if no earlier load in the test
    // succeeded or the test cleared the flag afterwards.
    EXPECT_FALSE(global.ScheduleFromFile());
}

TEST_F(ScheduleFileTest, AFileThatCannotBeReadWhollyChangesNothing) {
    // The change is applied last, so it can override the monitor mode and kind set here. Both
    // differ from the marked schedule, which makes a header applied too early visible.
    auto with = [](auto change) {
        ScheduleFileText file;
        file.monitorMode = "1";
        file.kind = "1";
        change(file);
        return file.Text();
    };
    // The cut case removes 40 bytes from this text: the sentinel line (8), eight path lines of 3
    // (24), the last two transmitter lines (6) and the line end of the sixth. What remains ends in
    // the digit of tx[5].
    const std::string good = with([](ScheduleFileText&) {});
    // Each case breaks one rule, with limits tested just outside the range: days 0 and 31,
    // transmitters -1 and 12. The days cases also turn everyDay off, because an every-day schedule
    // accepts whatever days value it finds. A count of 4 over three records makes the reader run
    // out of lines, while removing a record lowers the written count to 2.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"an empty file", ""},
        {"a header sentinel of another number", with([](ScheduleFileText& f) { f.sentinel = "123457"; })},
        {"a hardware kind of 5", with([](ScheduleFileText& f) { f.kind = "5"; })},
        {"a negative hardware kind", with([](ScheduleFileText& f) { f.kind = "-1"; })},
        {"two records", with([](ScheduleFileText& f) { f.records.pop_back(); })},
        {"a record count beyond the records", with([](ScheduleFileText& f) { f.count = "4"; })},
        {"a record sentinel of another number",
         with([](ScheduleFileText& f) { f.records[2].sentinel = "1"; })},
        {"a file cut in its last record", good.substr(0, good.size() - 40)},
        {"a record of hardware type 3", with([](ScheduleFileText& f) { f.records[0].hwType = "3"; })},
        {"a time unit of 7", with([](ScheduleFileText& f) { f.records[1].recordUnit = "7"; })},
        {"an interval unit of 9", with([](ScheduleFileText& f) { f.records[1].everyUnit = "9"; })},
        {"a time code of 6", with([](ScheduleFileText& f) { f.records[2].everyAux = "6"; })},
        {"for 0 days", with([](ScheduleFileText& f) { f.records[0].everyDay = "0", f.records[0].days = "0"; })},
        {"for 31 days",
         with([](ScheduleFileText& f) { f.records[0].everyDay = "0", f.records[0].days = "31"; })},
        {"transmitter 12", with([](ScheduleFileText& f) { f.records[1].tx[3] = "12"; })},
        {"transmitter -1", with([](ScheduleFileText& f) { f.records[1].tx[0] = "-1"; })},
        {"a baseline of 11 V in use", with([](ScheduleFileText& f) {
             // The baseline is switched on here so that its voltage counts. The next case leaves
             // it off, and there "inf" has to be refused merely for not being a finite number.
             f.records[2].baselineEnabled = "1", f.records[2].baselineVolts = "11";
         })},
        {"a baseline voltage that is no number",
         with([](ScheduleFileText& f) { f.records[2].baselineVolts = "inf"; })},
        {"a recording time too large for a double",
         with([](ScheduleFileText& f) { f.records[0].recordSeconds = "1e400"; })},
        {"a daily start that is no number", with([](ScheduleFileText& f) { f.records[0].from = "nan"; })},
        {"a used flag of 2", with([](ScheduleFileText& f) { f.records[0].used[7] = "2"; })},
        {"a word in place of the interval",
         with([](ScheduleFileText& f) { f.records[1].everySeconds = "hour"; })},
        {"a transmitter in the header that is no number",
         with([](ScheduleFileText& f) { f.transmitters = {"x"}; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MarkSchedule(*global);
        boxes.clear();
        EXPECT_FALSE(Load(c.text));
        // Exactly one box: a refused file must not bring up a second message or a question before
        // it.
        EXPECT_EQ(boxes, std::vector<std::string>{Unreadable});
        ExpectScheduleKept(*global);
        // MarkSchedule appends an entry for the next case, which has to start from an empty list.
        global->TxList().Clear();
    }
}

// Earlier writers wrote the disabled days field of an every-day schedule as it stood.
TEST_F(ScheduleFileTest, AnEveryDayScheduleLoadsWhateverItsDaysValue) {
    for (const char* days : {"0", "45", "-3", "2147483647"}) {
        SCOPED_TRACE(days);
        ScheduleFileText file;
        // The record defaults have everyDay set to 1, so the days value is read but has no effect.
        // Record 1 keeps its ordinary value beside the two changed ones.
        file.records[0].days = days;
        file.records[2].days = days;
        global->SetScheduleFromFile(false);
        ASSERT_TRUE(Load(file.Text()));
        EXPECT_TRUE(boxes.empty());
        for (const HwTypeSettings& record : global->Records()) {
            EXPECT_TRUE(record.settings.everyDay);
            // Whatever number was written, the schedule holds 1, so an out-of-range value such as
            // 45 does not linger for a later switch away from every day.
            EXPECT_EQ(record.settings.forDays, 1);
        }
    }
}

TEST_F(ScheduleFileTest, NoFileNoDocumentManagerOrARunningScheduleIsRefused) {
    ScheduleFileText file;
    MarkSchedule(*global);
    int kind = global->HwKind();
    // Calls the reader directly, because Load would first write the file it names.
    EXPECT_FALSE(LoadScheduleFile(*global, (folder.Path() + L"\\none.zelhoro").c_str(), &kind, global->Records()));
    // From here on the file itself is good, so the refusals come from the state of the global
    // object: first no document manager, then a running schedule, which has a message of its own.
    global->SetDocumentManager(nullptr);
    EXPECT_FALSE(Load(file.Text()));
    global->SetDocumentManager(&manager);
    global->SetRunning(true);
    EXPECT_FALSE(Load(file.Text()));
    global->SetRunning(false);
    EXPECT_EQ(boxes, (std::vector<std::string>{Unreadable, Unreadable,
                                               "Horolan: A schedule is running.\nPlease stop the schedule "
                                               "before you open a schedule file."}));
    ExpectScheduleKept(*global);
}

TEST_F(ScheduleFileTest, ASecondLoadAsksFirst) {
    ScheduleFileText file;
    ASSERT_TRUE(Load(file.Text()));
    EXPECT_TRUE(boxes.empty());
    // Makes the schedule differ from the file again, so that the answer No can be seen to keep it.
    MarkSchedule(*global);
    global->SetScheduleFromFile(true);
    answerer.Queue(IDNO);
    EXPECT_FALSE(Load(file.Text()));
    EXPECT_EQ(boxes, std::vector<std::string>{ReplaceQuestion});
    // ExpectScheduleKept cannot be used here, since it wants the from-file flag to be false and
    // this test has set it.
    EXPECT_EQ(global->HwKind(), 2);
    EXPECT_STREQ(global->Records()[2].settings.summary.c_str(), L"kept");
    answerer.Queue(IDYES);
    EXPECT_TRUE(Load(file.Text()));
    EXPECT_EQ(global->HwKind(), 0);
}

TEST_F(ScheduleFileTest, MoreDataFilesThanPlacesAskToCloseTheOpenDocuments) {
    ScheduleFileText file;
    for (FileRecord& record : file.records) {
        for (int i = 0; i < 3; ++i) {
            record.paths[i] = "d" + std::to_string(i) + ".zelvxl";
            record.used[i] = "1";
        }
    }
    const std::string text = file.Text();
    // Six open documents and three data files make nine, one more than the eight places.
    OpenDocuments(6);

    // Marked once for the three attempts that follow: they are all refused, so the transmitter
    // list must still have its single entry after the last of them.
    MarkSchedule(*global);
    answerer.Queue(IDNO);
    EXPECT_FALSE(Load(text));
    EXPECT_EQ(boxes, std::vector<std::string>{CloseQuestion});
    EXPECT_EQ(windows.closes, 0);
    ExpectScheduleKept(*global);

    boxes.clear();
    // S_FALSE from closing the documents means that the user cancelled and gets the message for
    // that; E_FAIL, further down, gets the unreadable-file message. Either way the schedule stays
    // as it was.
    windows.closeResult = S_FALSE;
    answerer.Queue(IDYES);
    EXPECT_FALSE(Load(text));
    EXPECT_EQ(boxes, (std::vector<std::string>{CloseQuestion, Cancelled}));
    ExpectScheduleKept(*global);

    boxes.clear();
    windows.closeResult = E_FAIL;
    answerer.Queue(IDYES);
    EXPECT_FALSE(Load(text));
    EXPECT_EQ(boxes, (std::vector<std::string>{CloseQuestion, Unreadable}));
    ExpectScheduleKept(*global);

    boxes.clear();
    windows.closeResult = S_OK;
    answerer.Queue(IDYES);
    EXPECT_TRUE(Load(text));
    // Three of the four attempts got as far as closing, with S_FALSE, E_FAIL and S_OK; the one
    // answered No did not.
    EXPECT_EQ(windows.closes, 3);
    for (const HwTypeSettings& record : global->Records()) {
        // The file wrote 1 for these slots, but once the open documents have been closed they load
        // as not used. Path marks are kept.
        EXPECT_FALSE(record.settings.slots[0].used);
        EXPECT_TRUE(record.settings.slots[0].marked);
    }

    // Five documents and three data files fit.
    boxes.clear();
    // Five and three fill the eight places exactly, so the question about closing is not asked.
    // The load before this one set the from-file flag, hence the replacement question.
    OpenDocuments(5);
    answerer.Queue(IDYES);
    EXPECT_TRUE(Load(text));
    EXPECT_EQ(boxes, std::vector<std::string>{ReplaceQuestion});
}

TEST_F(ScheduleFileTest, TheOpenPanelIsClosed) {
    global->Proxy().CreatePanel(0, nullptr);
    ASSERT_NE(global->GetPanel(), nullptr);
    windows.log.clear();
    // Logging starts after the panel was created, so the log holds just its closing: first
    // destroyed, then deleted.
    windows.logPanels = true;
    ASSERT_TRUE(Load(ScheduleFileText().Text()));
    EXPECT_EQ(global->GetPanel(), nullptr);
    EXPECT_EQ(windows.log, (CallLog{"standard panel 1: Destroy 2", "standard panel 1: deleted"}));
}

TEST_F(ScheduleFileTest, OpeningAFileMakesADocumentWhenNoneIsOpenAndRunsTheSettingsDialog) {
    const std::wstring path = Write(ScheduleFileText().Text());
    manager.canMake = false;
    // With no document open, one is requested before the schedule is loaded. When that fails, the
    // call returns E_FAIL, the schedule is untouched and no dialog appears.
    EXPECT_EQ(global->OpenScheduleFile(path.c_str(), 0), E_FAIL);
    EXPECT_EQ(manager.newDocuments, 1);
    EXPECT_FALSE(global->ScheduleFromFile());
    EXPECT_EQ(windows.dialogs, 0);
    // With 1 as the second argument no document is requested, though none is open and the manager
    // still could not make one. The result is S_OK although the fake dialog answers IDCANCEL.
    EXPECT_EQ(global->OpenScheduleFile(path.c_str(), 1), S_OK);
    EXPECT_EQ(manager.newDocuments, 1);
    EXPECT_EQ(windows.dialogs, 1);
    manager.canMake = true;
    global->SetScheduleFromFile(false);
    EXPECT_EQ(global->OpenScheduleFile(path.c_str(), 0), S_OK);
    EXPECT_EQ(manager.newDocuments, 2);
    // NewDocument handed out one reference; a count of 0 shows that OpenScheduleFile released it.
    EXPECT_EQ(manager.made.refs, 0);
    // One open document is enough: the number of requests stays at 2 while the dialog runs a third
    // time.
    OpenDocuments(1);
    global->SetScheduleFromFile(false);
    EXPECT_EQ(global->OpenScheduleFile(path.c_str(), 0), S_OK);
    EXPECT_EQ(manager.newDocuments, 2);
    EXPECT_EQ(windows.dialogs, 3);
    global->SetScheduleFromFile(false);
    // An absent file and an absent manager both end in E_FAIL before the dialog, whose count stays
    // at 3.
    EXPECT_EQ(global->OpenScheduleFile((folder.Path() + L"\\none.zelhoro").c_str(), 0), E_FAIL);
    global->SetDocumentManager(nullptr);
    EXPECT_EQ(global->OpenScheduleFile(path.c_str(), 0), E_FAIL);
    EXPECT_EQ(windows.dialogs, 3);
}

TEST(ScheduleFilePaths, FolderFileNameAndReplacement) {
    // The split is at the last backslash. Without one, both functions return the whole text, so
    // the folder of a bare file name is that name and not empty; with one at the end, the file
    // name is empty.
    const struct {
        const wchar_t *path, *folder, *name;
    } paths[] = {{L"C:\\runs\\a.zelhoro", L"C:\\runs", L"a.zelhoro"},
                 {L"a.zelhoro", L"a.zelhoro", L"a.zelhoro"},
                 {L"", L"", L""},
                 {L"C:\\runs\\", L"C:\\runs", L""}};
    for (const auto& p : paths) {
        EXPECT_STREQ(GetFolderPart(p.path).c_str(), p.folder) << p.path;
        EXPECT_STREQ(GetFileNamePart(p.path).c_str(), p.name) << p.path;
    }
    // Replaced text is not searched again: in "aaa" each of the three letters becomes two, giving
    // six, where a new search would not end. An empty search text leaves the source unchanged.
    const struct {
        const wchar_t *source, *find, *with, *result;
    } replacements[] = {{L"a?b??c", L"?", L" ", L"a b  c"},
                        {L"aaa", L"a", L"aa", L"aaaaaa"},
                        {L"abab", L"ab", L"", L""},
                        {L"text", L"", L"x", L"text"},
                        {L"none", L"z", L"y", L"none"}};
    for (const auto& r : replacements)
        EXPECT_STREQ(ReplaceAll(r.source, r.find, r.with).c_str(), r.result) << r.source;
}

} // namespace
