// Mutated schedule files loaded from disk as the user loads them: each is loaded, or refused with the message
// and nothing changed. (The readers themselves are fuzzed at scale by the programs in fuzz/.)
#include "host/boxes/MessageBoxAnswerer.h"
#include "host/boxes/Utf8.h"
#include "schedule/HwTypeSettings.h"
#include "schedule/ScheduleFileReader.h"
#include "schedule/VexilHoroGlobal.h"
#include "tests/schedule/FakeHost.h"
#include "tests/schedule/FakeWindows.h"
#include "tests/schedule/ScheduleFileImage.h"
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

// Loading a file refused shows a message box, which takes a while to answer.
constexpr int LoadedFiles = 300;
// The loop also stops when this time is up, so a slow machine tries fewer files instead of
// failing.
constexpr auto TimeForAll = std::chrono::seconds(60);

// Tokens that make values interesting to the reader.
const char* const Tokens[] = {
    "",         "-1",   "0",   "1",  "2",      "3",      "5",          "7",          "8",
    "11",       "12",   "30",  "31", "123456", "123457", "4294967295", "4294967296", "99999999999999999999",
    "1e400",    "nan",  "inf", "-0", "0x10",   "3.5",    "?",          "??",         "C:\\a.zelvxl",
    "\\\\s\\a", "\xC3", "\xFF"};

// Makes one random change to the text: a line replaced by a token, removed or doubled, or the text
// cut off. The text needs at least one line, since the first three changes index into the lines.
std::string MutateLines(const std::string& text, std::mt19937& random) {
    auto below = [&](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(random) : 0; };
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Only the line feed is taken off here. A carriage return stays in its line and comes back
    // when the lines are joined, which is why a token brings its own.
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
        // The inserted line may come from anywhere in the same vector; insert allows a reference
        // to one of its own elements.
        lines.insert(lines.begin() + below(lines.size()), lines[below(lines.size())]);
        break;
    default: {
        std::string bytes;
        for (const std::string& line : lines)
            bytes += line + "\n";
        // The cut falls anywhere from 0 to the full size, so an empty file and an unchanged text
        // both occur.
        return bytes.substr(0, below(bytes.size() + 1));
    }
    }
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\n";
    return bytes;
}

// Three starting points, so that mutations reach different parts of the reader: the defaults, a
// file of kind 1 with transmitters and two used slots, and one of version 6 with kind 2. The test
// takes them in turn.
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

TEST(ReaderFuzz, ScheduleFilesAreLoadedOrRefusedWithTheMessageAndNothingChanged) {
    const std::string unreadable =
        "Horolan: The Horolan settings file could not be read.\nThe schedule cannot be loaded.";
    TempFolder folder;
    FakeWindows windows;
    windows.logPanels = false;
    FakeDocumentManager manager;
    std::vector<std::string> boxes;
    // Has to be in place before the first load, as a refused file shows a box that somebody must
    // answer. Caption and text are joined so that one comparison covers both.
    MessageBoxAnswerer answerer([&](const MessageBoxAnswerer::Box& box) {
        boxes.push_back(Utf8(box.caption) + ": " + Utf8(box.text));
    });
    auto global = std::make_unique<VexilHoroGlobal>();
    global->SetDocumentManager(&manager);
    const std::vector<std::string> seeds = ScheduleFileSeeds();
    const std::wstring path = folder / L"fuzz.zelhoro";
    // The fixed seed repeats the same series of draws from run to run, and a failing check on the
    // boxes prints the input itself.
    std::mt19937 random(1187);
    const auto start = Clock::now();
    int loaded = 0, refused = 0;
    for (int n = 0; n < LoadedFiles && Clock::now() - start < TimeForAll; ++n) {
        const std::string input = MutateLines(seeds[n % seeds.size()], random);
        // Binary mode keeps the mutated line ends as they are, and the temporary stream closes the
        // file before it is loaded.
        std::ofstream(path.c_str(), std::ios::binary) << input;
        // Each round starts from the same recognizable state, kind 2, monitor mode on and a
        // summary of "kept", so that a refused file that changed something shows, and nothing
        // carries over from the last round.
        global->SetScheduleFromFile(false);
        global->SetHwKind(2);
        global->SetHwTypeKMStim(global->Records());
        global->Records().assign(3, HwTypeSettings());
        global->Records()[0].settings.summary = L"kept";
        global->SetMonitorMode(true);
        boxes.clear();
        // The reader gets a copy of the kind, which is set back whether or not the load succeeded.
        // After a refusal it must still be 2, so the reader may not touch it before the file is
        // accepted.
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
    // Both outcomes have to occur, or one of the two branches above would have checked nothing.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
    global->SetDocumentManager(nullptr);
}

} // namespace
