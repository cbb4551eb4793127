// The schedule-file writer: the file byte by byte, what the schedule core's reader takes back from it,
// and a failed write that leaves the earlier file as it was.
#include "schedule/ScheduleFileFormat.h"
#include "tests/support/ChildProcess.h"
#include "windows/FileReplacement.h"
#include "windows/ScheduleFileValues.h"
#include "windows/ScheduleFileWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using namespace VexilHorolan;

// Every field away from its default, so that a field written in the wrong place shows.
HwTypeRecords SampleRecords() {
    // The records are indexed by hardware kind. All of them first get the same plain values, then
    // the pod record is changed field by field, so a mix-up between records shows too.
    HwTypeRecords records(HwKindCount);
    for (int kind = 0; kind < HwKindCount; ++kind) {
        records[kind].hwType = kind;
        ScheduleSettings& s = records[kind].settings;
        s.summary = L"Record 5 min every 1 h";
        s.baselineVolts = 3.3;
        s.recordSeconds = 300;
        s.recordUnit = 3;
        s.recordTimeAux = 0;
        s.recordTimeText = L"5";
        s.everySeconds = 3600;
        s.everyUnit = 3;
        s.everyTimeAux = 0;
        s.everyTimeText = L"1";
        // Times of day are seconds since midnight: 32400 is 9:00 and 61200 is 17:00.
        s.fromTime = ZEL::Time(32400, 0);
        s.toTime = ZEL::Time(61200, 0);
    }
    ScheduleSettings& pod = records[HwPod].settings;
    pod.summary = L"Nightly pod run";
    pod.baselineEnabled = true;
    pod.baselineVolts = 2.5;
    // Seven digits, one more than the short number form keeps, so rounding on the way to the file
    // would show.
    pod.recordSeconds = 1234567;
    pod.recordUnit = 2;
    pod.recordTimeAux = 4;
    pod.recordTimeText = L"";
    pod.everySeconds = 2592000;
    pod.everyUnit = 6;
    pod.everyTimeAux = 1;
    pod.everyTimeText = L"30 d";
    pod.idleGapSeconds = 0.00001;
    pod.cycleSeconds = 12.5;
    pod.useFromTo = true;
    // The writer refuses NaN wherever it writes a number. A save that succeeds with this offset
    // proves that only the local time goes into the file.
    pod.fromTime = ZEL::Time(28800, std::nan(""));
    pod.toTime = ZEL::Time(64800.5, 0);
    pod.everyDay = false;
    pod.forDays = 30;
    pod.autosave = pod.addComments = pod.forceEndTime = pod.singleDocumentRecording = true;
    pod.txAlwaysActive = false;
    pod.showFp = true;
    pod.extraIndex = 7;
    // Of these four slots only 1 and 5 reach the file. Slot 3 is not used, and slot 6 is used but
    // its document has no saved path. The case of "Runs" differs from the schedule paths in the
    // tests, which checks that folders are compared without regard to case.
    pod.slots[1] = {true, 4, L"C:\\Runs\\night 1.zelvxl"};
    pod.slots[3] = {false, 9, L"C:\\runs\\skipped.zelvxl"};
    pod.slots[5] = {true, 11, L"D:\\other place\\night 2.zelvxl"};
    pod.slots[6] = {true, 2, L"C:\\runs\\never saved.zelvxl"};
    return records;
}

// Documents saved under their slot's path, except the one named "never saved".
ZEL::String SavedUnlessNeverSaved(const DocSlot& slot) {
    // Stands in for the lookup of a document's saved path. An empty result tells the writer to
    // leave the slot out.
    return slot.path.Find(L"never saved") >= 0 ? ZEL::String() : slot.path;
}

// Holds the parts of a schedule with usable defaults. A test changes the members first and then
// calls Get, which puts them together afresh at each call.
struct Source {
    HwTypeRecords records = SampleRecords();
    IdList order;
    int kind = HwPod;
    bool monitor = true;

    ScheduleFileSource Get() const { return {records, kind, monitor, order, SavedUnlessNeverSaved}; }
};

// Every value takes a line of its own, and the last one is ended by "\r\n" as well.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

// The text of a record that SampleRecords left plain. After the single values come three groups of
// eight, one value per slot; the second holds the transmitters and the third the paths, where "?"
// marks a slot without a file. The first group is 0 even for slots in use.
std::string DefaultRecord(const char* kind) {
    return Lines({kind,    "Record?5?min?every?1?h",
                  "0",     "3.3",
                  "300",   "3",
                  "0",     "5",
                  "3600",  "3",
                  "0",     "1",
                  "0",     "0",
                  "0",     "32400",
                  "61200", "1",
                  "1",     "0",
                  "0",     "0",
                  "0",     "1",
                  "0",     "-1"}) +
           Lines({"0", "0", "0", "0", "0", "0", "0", "0"}) + Lines({"0", "0", "0", "0", "0", "0", "0", "0"}) +
           Lines({"?", "?", "?", "?", "?", "?", "?", "?"}) + Lines({"123456"});
}

TEST(ScheduleFileWriter, WritesTheWholeScheduleByteForByte) {
    Source source;
    source.order.Append(1, 3);
    source.order.Append(5, 0);
    std::string bytes;
    // The folder is spelled "c:\RUNS" here and "C:\Runs" in slot 1, and still counts as the same
    // one. Night 1 is therefore listed by its bare name, while night 2 on D: keeps its whole path.
    ASSERT_TRUE(FormatScheduleFile(source.Get(), L"c:\\RUNS\\plan.zelhoro", bytes));

    // The pod record shows the conversions: spaces and the empty text become "?", 2592000 becomes
    // "2.592e+006", and 64800.5 keeps its fraction. The entries of slots 1 and 5 move up to the
    // first two places.
    const std::string expected =
        Lines({"7", "1", "1", "3", "1", "2", "3", "0", "123456"}) + DefaultRecord("0") +
        Lines({"1",          "Nightly?pod?run",
               "1",          "2.5",
               "1234567",    "2",
               "4",          "?",
               "2.592e+006", "6",
               "1",          "30?d",
               "1e-005",     "12.5",
               "1",          "28800",
               "64800.5",    "0",
               "30",         "1",
               "1",          "1",
               "1",          "0",
               "0",          "7"}) +
        Lines({"0", "0", "0", "0", "0", "0", "0", "0"}) + Lines({"4", "11", "0", "0", "0", "0", "0", "0"}) +
        Lines({"night?1.zelvxl", "D:\\other?place\\night?2.zelvxl", "?", "?", "?", "?", "?", "?"}) +
        Lines({"123456"}) + DefaultRecord("2");
    EXPECT_EQ(bytes, expected);
}

// Writes and reads back with the other monitor mode and another kind than the byte test, so
// neither value can pass by being fixed.
TEST(ScheduleFileWriter, TheReaderTakesBackWhatWasWritten) {
    Source source;
    source.monitor = false;
    source.kind = HwStim;
    source.order.Append(0, 6);
    std::string bytes;
    ASSERT_TRUE(FormatScheduleFile(source.Get(), L"C:\\runs\\plan.zelhoro", bytes));
    ScheduleFileContents read;
    ASSERT_TRUE(ParseScheduleFile(DecodeScheduleFileBytes(bytes), read));

    EXPECT_FALSE(read.monitorMode);
    EXPECT_EQ(read.hwKind, HwStim);
    ASSERT_EQ(read.records.size(), source.records.size());
    // The expected record starts as a copy of the written one, and only what the format doesn't
    // carry is changed in it.
    for (size_t k = 0; k < read.records.size(); ++k) {
        const ScheduleSettings& in = read.records[k].settings;
        const ScheduleSettings& out = source.records[k].settings;
        // Names are not shown in full and no slot is selected after a load; the entries are packed.
        ScheduleSettings expected = out;
        expected.showFp = false;
        // Fresh slots are unselected, and only the transmitters of the two packed entries are
        // filled in. The paths are checked on their own after the loop.
        expected.slots = std::vector<DocSlot>(SlotCount);
        if (k == HwPod) {
            expected.slots[0].tx = 4;
            expected.slots[1].tx = 11;
        }
        EXPECT_EQ(read.records[k].hwType, source.records[k].hwType);
        EXPECT_TRUE(in == expected) << "record " << k;
        // These fields are compared singly as well, so that exact values are required whatever the
        // == above takes into account.
        EXPECT_EQ(in.recordSeconds, out.recordSeconds) << "exactly";
        EXPECT_EQ(in.everySeconds, out.everySeconds);
        EXPECT_EQ(in.idleGapSeconds, out.idleGapSeconds);
        EXPECT_EQ(in.toTime.LocalValue(), out.toTime.LocalValue());
        EXPECT_EQ(in.recordUnit, out.recordUnit);
        EXPECT_EQ(in.everyTimeAux, out.everyTimeAux);
        EXPECT_EQ(in.txAlwaysActive, out.txAlwaysActive);
        EXPECT_EQ(in.extraIndex, out.extraIndex);
        EXPECT_FALSE(in.showFp);
    }
    const ScheduleSettings& pod = read.records[HwPod].settings;
    EXPECT_STREQ(pod.everyTimeText.c_str(), L"30 d");
    // The empty text is written as "?", and "?" reads back as a space, so an empty text returns as
    // one space.
    EXPECT_STREQ(pod.recordTimeText.c_str(), L" ") << "the empty text";
    EXPECT_STREQ(read.records[HwNone].settings.recordTimeText.c_str(), L"5") << "one character stays";
    // Entries packed to the front, not selected, with their transmitters.
    EXPECT_STREQ(pod.slots[0].path.c_str(), L"night 1.zelvxl");
    EXPECT_EQ(pod.slots[0].tx, 4);
    EXPECT_STREQ(pod.slots[1].path.c_str(), L"D:\\other place\\night 2.zelvxl");
    EXPECT_EQ(pod.slots[1].tx, 11);
    // A place without an entry goes through the same "?" and holds a single space, not an empty
    // path.
    EXPECT_TRUE(pod.slots[2].path == L" ");
    for (const DocSlot& slot : pod.slots)
        EXPECT_FALSE(slot.used);
}

// White space separates the values in the file, so a blank written as it is would split the text
// in two and shift every value after it. The text "after" in a later field would then come back
// wrong.
TEST(ScheduleFileWriter, AnyWhiteSpaceInATextStaysOneValue) {
    // The literals are split after \xA0 because a hexadecimal escape takes in every hex digit that
    // follows, and the "b" of "break" is one.
    const wchar_t* texts[] = {L"tab\there",
                              L"two\r\nlines",
                              L"form\ffeed\vtab",
                              L"no\xA0"
                              L"break",
                              L"ideographic\x3000space",
                              L"   "};
    for (const wchar_t* text : texts) {
        Source source;
        source.records[HwNone].settings.summary = text;
        source.records[HwNone].settings.everyTimeText = L"after";
        std::string bytes;
        ASSERT_TRUE(FormatScheduleFile(source.Get(), L"C:\\plan.zelhoro", bytes));
        ScheduleFileContents read;
        ASSERT_TRUE(ParseScheduleFile(DecodeScheduleFileBytes(bytes), read)) << bytes;
        const ZEL::String summary = read.records[HwNone].settings.summary;
        // Each blank becomes exactly one space, and a line break counts as two: "two\r\nlines" has
        // 10 units before and after.
        ASSERT_EQ(summary.Length(), static_cast<int>(wcslen(text)));
        EXPECT_EQ(summary.FindOneOf(L"\t\r\n\f\v"), -1);
        EXPECT_STREQ(read.records[HwNone].settings.everyTimeText.c_str(), L"after");
    }
}

TEST(ScheduleFileWriter, CharactersBeyondAsciiReadBackUnchanged) {
    // The split after \xDC keeps the "b" out of the escape. The last two units are a surrogate
    // pair, one character that must be encoded as a whole. Underscores are used because blanks
    // would come back changed only in kind, and this text has to match exactly.
    const wchar_t* text = L"\xDC"
                          L"bung_\xB5s_\x6771\x4EAC_\xD834\xDD1E";
    Source source;
    source.records[HwStim].settings.summary = text;
    std::string bytes;
    ASSERT_TRUE(FormatScheduleFile(source.Get(), L"C:\\plan.zelhoro", bytes));
    ScheduleFileContents read;
    ASSERT_TRUE(ParseScheduleFile(DecodeScheduleFileBytes(bytes), read));
    EXPECT_STREQ(read.records[HwStim].settings.summary.c_str(), text);
}

TEST(ScheduleFileValues, NumbersKeepTheirShortFormAndReadBackExactly) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{300, "300"},
                 {3.3, "3.3"},
                 {32400, "32400"},
                 {2592000, "2.592e+006"},
                 {0.00001, "1e-005"},
                 {0.0001, "0.0001"},
                 {999999, "999999"},
                 {1234567, "1234567"},
                 {-3600.25, "-3600.25"},
                 {0.1 + 0.2, "0.30000000000000004"},
                 {1.0 / 3, "0.3333333333333333"},
                 {1e300, "1e+300"},
                 {0, "0"}};
    for (const auto& c : cases) {
        std::string text;
        ASSERT_TRUE(AppendFileNumber(text, c.value));
        EXPECT_EQ(text, c.text);
        // The text is read through a wide stream. Widening it unit by unit is exact because a
        // number consists of ASCII characters only.
        std::wistringstream in(std::wstring(text.begin(), text.end()));
        double read = 0;
        in >> read;
        // Plain equality is meant: the value must return bit for bit, not merely close.
        EXPECT_EQ(read, c.value) << text;
    }
}

// NaN and infinity have no form a stream reads as a number, and half a surrogate pair is not a
// character. A refusal must come before anything is appended, so the same string is passed to all
// five calls and has to stay "kept".
TEST(ScheduleFileValues, NumbersAndTextsTheReaderCannotTakeAreRefused) {
    std::string out = "kept";
    EXPECT_FALSE(AppendFileNumber(out, std::nan("")));
    EXPECT_FALSE(AppendFileNumber(out, INFINITY));
    EXPECT_FALSE(AppendFileText(out, L"lone \xD800 lead"));
    EXPECT_FALSE(AppendFileText(out, L"lone \xDC00 trail"));
    EXPECT_FALSE(AppendFileText(out, L"reversed \xDD1E\xD834"));
    EXPECT_EQ(out, "kept");
}

class ScheduleFileOnDisk : public testing::Test {
protected:
    std::string Read(const std::wstring& path) {
        std::ifstream file(path.c_str(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
    // Counts the entries of the folder, directories included, and leaves out names that begin with
    // a dot, which covers "." and "..". A temporary file left over from a save would raise the
    // count.
    int FileCount() {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((folder / L"*").c_str(), &found);
        int count = 0;
        if (search == INVALID_HANDLE_VALUE)
            return 0;
        // FindFirstFileW has already filled in the first entry, so it is counted before the next
        // one is fetched.
        do
            count += found.cFileName[0] != L'.';
        while (FindNextFileW(search, &found));
        FindClose(search);
        return count;
    }

    // The folder must be declared before the path, since members are initialised in this order and
    // the path is built from the folder.
    TempFolder folder;
    const std::wstring path = folder / L"plan.zelhoro";
};

TEST_F(ScheduleFileOnDisk, ASavedScheduleReplacesTheEarlierFile) {
    // The earlier content is there to be replaced whole; a tail of it left after the new bytes
    // would fail the comparison. The stream is a temporary, so it is closed before the save
    // begins.
    std::ofstream(path.c_str(), std::ios::binary)
        << "an earlier schedule that is much longer than the new one";
    Source source;
    std::string bytes;
    ASSERT_TRUE(FormatScheduleFile(source.Get(), path.c_str(), bytes));
    ASSERT_TRUE(WriteScheduleFileAt(source.Get(), path.c_str()));
    EXPECT_EQ(Read(path), bytes);
    EXPECT_EQ(FileCount(), 1);
}

// One schedule fails on a text and the other on a number. Neither may touch the file on disk or
// leave a second one beside it.
TEST_F(ScheduleFileOnDisk, AScheduleThatCannotBeWrittenLeavesTheEarlierFile) {
    const std::string earlier = "the earlier schedule";
    std::ofstream(path.c_str(), std::ios::binary) << earlier;
    Source source;
    source.records[HwPod].settings.everyTimeText = L"bad \xD800";
    EXPECT_FALSE(WriteScheduleFileAt(source.Get(), path.c_str()));
    // The text is made valid again so that the second refusal can come only from the infinite
    // number.
    source.records[HwPod].settings.everyTimeText = L"1";
    source.records[HwNone].settings.cycleSeconds = INFINITY;
    EXPECT_FALSE(WriteScheduleFileAt(source.Get(), path.c_str()));
    EXPECT_EQ(Read(path), earlier);
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(ScheduleFileOnDisk, AFailedReplacementLeavesNoFileBehind) {
    // A directory that already has the target's name can't be replaced by a file, which makes the
    // last stage of the replacement fail.
    const std::wstring busy = folder / L"taken.zelhoro";
    ASSERT_TRUE(CreateDirectoryW(busy.c_str(), nullptr));
    EXPECT_FALSE(ReplaceFileWith(busy.c_str(), "bytes"));
    EXPECT_EQ(GetFileAttributesW(busy.c_str()) & FILE_ATTRIBUTE_DIRECTORY, DWORD(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_FALSE(ReplaceFileWith((folder / L"missing\\plan.zelhoro").c_str(), "bytes"));
    // The one entry is the directory itself, so neither failed call left a temporary file.
    EXPECT_EQ(FileCount(), 1);
    RemoveDirectoryW(busy.c_str());
}

} // namespace
