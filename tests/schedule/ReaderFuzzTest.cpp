// Mutated and truncated inputs for the readers of stored schedules: each is read or refused as a whole,
// within a bounded time, and never brings the program down.
#include "host/boxes/MessageBoxAnswerer.h"
#include "host/boxes/Utf8.h"
#include "schedule/HwTypeSettings.h"
#include "schedule/ScheduleFileFormat.h"
#include "schedule/ScheduleFileReader.h"
#include "schedule/VexilHoroGlobal.h"
#include "tests/schedule/FakeHost.h"
#include "tests/schedule/FakeWindows.h"
#include "tests/schedule/ScheduleFileImage.h"
#include "tests/schedule/SettingsImage.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <random>

namespace {

using namespace VexilHorolan;
using Clock = std::chrono::steady_clock;

constexpr int Inputs = 3000;
// Loading a file refused shows a message box, which takes a while to answer.
constexpr int LoadedFiles = 300;
constexpr auto TimeForAll = std::chrono::seconds(60);
constexpr auto TimeForOne = std::chrono::seconds(2);

// Values that make counts, versions and lengths interesting.
constexpr unsigned long Words[] = {
    0, 1, 2, 3, 5, 6, 7, 8, 100, 0x7FFFFFFF, 0x80000000, 0x80000001, 0xFFFFFFFE, 0xFFFFFFFF, 0x40000000};

Bytes Mutate(Bytes bytes, std::mt19937& random) {
    auto below = [&](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(random) : 0; };
    switch (below(4)) {
    case 0:
        bytes.resize(below(bytes.size() + 1));
        break;
    case 1:
        for (size_t i = below(4) + 1; i > 0 && !bytes.empty(); --i)
            bytes[below(bytes.size())] ^= static_cast<unsigned char>(1u << below(8));
        break;
    case 2:
        if (bytes.size() >= 4) {
            const size_t at = below(bytes.size() / 4) * 4;
            const unsigned long word = below(3) ? Words[below(std::size(Words))] : random();
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = static_cast<unsigned char>(word >> (8 * i));
        }
        break;
    default: {
        const size_t at = below(bytes.size() + 1);
        const size_t length = below(40);
        if (below(2))
            bytes.erase(bytes.begin() + at, bytes.begin() + std::min(bytes.size(), at + length));
        else
            bytes.insert(bytes.begin() + at, length, static_cast<unsigned char>(random()));
    }
    }
    return bytes;
}

Bytes SavedSchedule() {
    Settings settings;
    settings->records.assign(3, HwTypeSettings());
    settings->records[1].settings.slots[2].used = true;
    settings->records[1].settings.slots[2].path = L"C:\\runs\\a.zelvxl";
    settings->records[1].settings.txBits.Set(70);
    settings->hwKind = 1;
    settings.owner.list.Append(2, 0);
    return settings.Save();
}

// Whether the rotation is the used slots of one of the records, as every complete read leaves it.
bool RotationFromSomeRecord(const IdList& list, const HwTypeRecords& records) {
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

TEST(ReaderFuzz, SettingsStreamsAreReadOrRefusedWhole) {
    const std::vector<Bytes> seeds = {SavedSchedule(),
                                      CurrentLayoutStream(4),
                                      CurrentLayoutStream(5),
                                      CurrentLayoutStream(6),
                                      CurrentLayoutStream(7),
                                      CurrentLayoutStream(7, false),
                                      OldLayoutStream(2, false, {0x5}),
                                      OldLayoutStream(3, false, {0xAAAAA}),
                                      OldLayoutStream(3, true, {0x1, 0x0})};
    std::mt19937 random(20240611);
    const auto start = Clock::now();
    int read = 0, refused = 0;
    for (int n = 0; n < Inputs && Clock::now() - start < TimeForAll; ++n) {
        const Bytes input = Mutate(seeds[n % seeds.size()], random);
        Settings settings;
        settings->records.assign(1, HwTypeSettings());
        settings->records[0].settings.summary = L"kept";
        settings->monitorMode = true;
        settings->hwKind = 2;
        settings.owner.list.Append(3, 5);

        const auto begun = Clock::now();
        // A stream is read whole or leaves everything as it was; either way the host opens the file.
        ASSERT_EQ(settings.Load(input), S_OK);
        ASSERT_LT(Clock::now() - begun, TimeForOne) << "input " << n << ": " << Hex(input);
        const bool kept = settings->records.size() == 1 &&
                          settings->records[0].settings.summary == ZEL::String(L"kept");
        if (!kept) {
            ++read;
            for (const HwTypeSettings& record : settings->records)
                ASSERT_EQ(record.settings.slots.size(), 8u);
            ASSERT_EQ(settings.owner.list.slotIndexes.size(), settings.owner.list.txNumbers.size());
            ASSERT_TRUE(RotationFromSomeRecord(settings.owner.list, settings->records)) << Hex(input);
        } else {
            ++refused;
            ASSERT_TRUE(settings->monitorMode) << Hex(input);
            ASSERT_EQ(settings->hwKind, 2);
            ASSERT_EQ(settings.owner.list.slotIndexes, std::vector<int>{3});
        }
    }
    // Both outcomes occur, so the inputs reach past the first checks.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

// Tokens that make values interesting to the reader.
const char* const Tokens[] = {
    "",         "-1",   "0",   "1",  "2",      "3",      "5",          "7",          "8",
    "11",       "12",   "30",  "31", "123456", "123457", "4294967295", "4294967296", "99999999999999999999",
    "1e400",    "nan",  "inf", "-0", "0x10",   "3.5",    "?",          "??",         "C:\\a.zelvxl",
    "\\\\s\\a", "\xC3", "\xFF"};

std::string MutateLines(const std::string& text, std::mt19937& random) {
    auto below = [&](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(random) : 0; };
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    switch (below(4)) {
    case 0:
        lines[below(lines.size())] = Tokens[below(std::size(Tokens))] + std::string("\r");
        break;
    case 1:
        lines.erase(lines.begin() + below(lines.size()));
        break;
    case 2:
        lines.insert(lines.begin() + below(lines.size()), lines[below(lines.size())]);
        break;
    default: {
        std::string bytes;
        for (const std::string& line : lines)
            bytes += line + "\n";
        return bytes.substr(0, below(bytes.size() + 1));
    }
    }
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\n";
    return bytes;
}

std::vector<std::string> ScheduleFileSeeds() {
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
    return {ScheduleFileText().Text(), pod.Text(), older.Text()};
}

TEST(ReaderFuzz, ScheduleFilesAreParsedOrRefusedQuickly) {
    const std::vector<std::string> seeds = ScheduleFileSeeds();
    std::mt19937 random(7041);
    const auto start = Clock::now();
    int read = 0;
    for (int n = 0; n < Inputs && Clock::now() - start < TimeForAll; ++n) {
        const std::string input = MutateLines(seeds[n % seeds.size()], random);
        ScheduleFileContents contents;
        const auto begun = Clock::now();
        if (ParseScheduleFile(DecodeScheduleFileBytes(input), contents)) {
            ++read;
            ASSERT_GE(contents.records.size(), 3u);
            ASSERT_TRUE(contents.hwKind >= 0 && contents.hwKind < 3);
            for (const HwTypeSettings& record : contents.records) {
                for (const DocSlot& slot : record.settings.slots)
                    ASSERT_TRUE(slot.tx >= 0 && slot.tx < 12);
            }
        }
        ASSERT_LT(Clock::now() - begun, TimeForOne) << input;
    }
    EXPECT_GT(read, 0);
}

TEST(ReaderFuzz, ScheduleFilesAreLoadedOrRefusedWithTheMessageAndNothingChanged) {
    const std::string unreadable =
        "Horolan: The Horolan settings file could not be read.\nThe schedule cannot be loaded.";
    TempFolder folder;
    FakeWindows windows;
    windows.logPanels = false;
    FakeDocumentManager manager;
    std::vector<std::string> boxes;
    MessageBoxAnswerer answerer([&](const MessageBoxAnswerer::Box& box) {
        boxes.push_back(Utf8(box.caption) + ": " + Utf8(box.text));
    });
    auto global = std::make_unique<VexilHoroGlobal>();
    global->SetDocumentManager(&manager);
    const std::vector<std::string> seeds = ScheduleFileSeeds();
    const std::wstring path = folder / L"fuzz.zelhoro";
    std::mt19937 random(1187);
    const auto start = Clock::now();
    int loaded = 0, refused = 0;
    for (int n = 0; n < LoadedFiles && Clock::now() - start < TimeForAll; ++n) {
        const std::string input = MutateLines(seeds[n % seeds.size()], random);
        std::ofstream(path.c_str(), std::ios::binary) << input;
        global->SetScheduleFromFile(false);
        global->SetHwKind(2);
        global->SetHwTypeKMStim(global->Records());
        global->Records().assign(3, HwTypeSettings());
        global->Records()[0].settings.summary = L"kept";
        global->SetMonitorMode(true);
        boxes.clear();
        int kind = global->HwKind();
        const bool read = LoadScheduleFile(*global, path.c_str(), &kind, global->Records());
        global->SetHwKind(kind);
        if (read) {
            ++loaded;
            ASSERT_TRUE(boxes.empty()) << input;
            ASSERT_TRUE(global->ScheduleFromFile());
            ASSERT_GE(global->Records().size(), 3u);
            ASSERT_TRUE(global->HwKind() >= 0 && global->HwKind() < 3);
        } else {
            ++refused;
            ASSERT_EQ(boxes, std::vector<std::string>{unreadable}) << input;
            ASSERT_EQ(global->HwKind(), 2) << input;
            ASSERT_TRUE(global->MonitorMode());
            ASSERT_EQ(global->Records().size(), 3u);
            ASSERT_STREQ(global->Records()[0].settings.summary.c_str(), L"kept");
            ASSERT_FALSE(global->ScheduleFromFile());
        }
    }
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
    global->SetDocumentManager(nullptr);
}

} // namespace
