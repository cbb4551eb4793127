// Pod schedules in the whole module: the real Horolan.dll in the stand-in host on its virtual clock,
// a pod on each of three documents, the schedule set up in the settings dialog by control id, started
// from the pod panel, run for simulated hours, and read back from the saved data files.
#include "tests/support/ChildProcess.h"
#include "tests/support/TranscriptLines.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class PodScheduleRuns : public testing::Test {
protected:
    ~PodScheduleRuns() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\Vexil\\" + profile).c_str());
    }

    // The transcript of a script run; the host must end well.
    std::string Run(const std::string& script) {
        const std::wstring path = folder / (L"run" + std::to_wstring(++runs_) + L".vxs").c_str();
        std::ofstream(path.c_str()) << script << "quit\n";
        ChildResult child =
            RunChild(L"\"" + BinPath(L"Vexil.exe") + L"\" --clock virtual --profile " + profile +
                     L" --define \"out=" + folder.Path() + L"\" --script \"" + path + L"\"");
        EXPECT_TRUE(child.started);
        EXPECT_EQ(child.exitCode, 0u) << child.output;
        return child.output;
    }
    static std::vector<std::string> Lines(const std::string& output, const std::string& prefix) {
        return TranscriptLines(output, prefix);
    }
    // What the three saved data files hold, read by a new run of the host.
    std::string SavedData() {
        return Run("open ${out}\\one.zelvxl\nopen ${out}\\two.zelvxl\nopen ${out}\\three.zelvxl\n"
                   "show one\nshow two\nshow three\n");
    }

    TempFolder folder;
    const std::wstring profile = L"pod-schedule-run-" + std::to_wstring(GetCurrentProcessId());

private:
    int runs_ = 0;
};

// Three saved documents with a pod each, and a pod schedule of 40 s every 10 min over their rows with
// transmitters 1, 6 and 12 (the first row is selected already), started from the pod panel opened from
// the Setup menu.
std::string PodSchedule() {
    return "clock \"2025-01-06 08:00:00\"\n"
           "new\nnew\nnew\n"
           "save Data1 ${out}\\one.zelvxl\nsave Data2 ${out}\\two.zelvxl\nsave Data3 ${out}\\three.zelvxl\n"
           "attach one pod\nattach two pod\nattach three pod\n"
           "menu \"Setup|Horolan...\"\n"
           "type 1111 \"JN Horolan Pod\"\n"
           "click 1117\nclick 1119\n"
           "type 1116 \"Tx 1\"\ntype 1118 \"Tx 6\"\ntype 1120 \"Tx 12\"\n"
           "type 1110 s\ntype 1094 40\n"
           "type 1109 s\ntype 1096 600\n"
           "click 1\n"
           "menu \"Setup|Horolan Panel\"\n"
           "click 1096\n";
}

const char* const SaveAll = "save one\nsave two\nsave three\n";

// Seconds of the day of a clock text "H:MM:SS", with " AM" or " PM" after it when the text has them.
int SecondsOfDay(const std::string& text) {
    const size_t first = text.find(':');
    int hours = std::stoi(text.substr(0, first));
    const int minutes = std::stoi(text.substr(first + 1, 2));
    const int seconds = std::stoi(text.substr(first + 4, 2));
    if (text.find("PM") != std::string::npos && hours < 12)
        hours += 12;
    if (text.find("AM") != std::string::npos && hours == 12)
        hours = 0;
    return hours * 3600 + minutes * 60 + seconds;
}

// The documents in the order their recordings started.
std::vector<std::string> RecordingOrder(const std::vector<std::string>& samplingLines) {
    std::vector<std::string> order;
    for (const std::string& line : samplingLines) {
        const size_t name = std::string("sampling: ").size();
        const size_t end = line.find(' ', name);
        if (line.compare(end, 7, " start ") == 0)
            order.push_back(line.substr(name, end - name));
    }
    return order;
}

TEST_F(PodScheduleRuns, ThreeTransmittersRotateOverTheirDocuments) {
    const std::string output = Run(PodSchedule() + "run 1h\n" + SaveAll);
    EXPECT_EQ(Lines(output, "error:"), std::vector<std::string>{}) << output;
    EXPECT_EQ(Lines(output, "box:"), std::vector<std::string>{}) << output;
    // Six rounds in the hour, each of the three documents in row order.
    const std::vector<std::string> starts = RecordingOrder(Lines(output, "sampling: "));
    ASSERT_EQ(starts.size(), 18u) << output;
    for (size_t i = 0; i < starts.size(); ++i)
        EXPECT_EQ(starts[i], (std::vector<std::string>{"one", "two", "three"})[i % 3])
            << "recording " << i + 1;
    // Each document's pod is only ever switched to its row's transmitter.
    for (const std::string& line : Lines(output, "pod: ")) {
        if (line.find(" select Tx ") == std::string::npos)
            continue;
        EXPECT_TRUE(line == "pod: one select Tx 1" || line == "pod: two select Tx 6" ||
                    line == "pod: three select Tx 12")
            << line;
    }

    // The saved files: six records of 40 s each, each with its transmitter's comments, the start comment
    // naming the moment its record began.
    const std::string saved = SavedData();
    const char* const names[] = {"one", "two", "three"};
    const char* const labels[] = {"Tx 1", "Tx 6", "Tx 12"};
    for (int d = 0; d < 3; ++d) {
        const std::string doc = std::string("data: ") + names[d] + " ";
        const std::vector<std::string> records = Lines(saved, doc + "record ");
        ASSERT_EQ(records.size(), 6u) << saved;
        for (size_t r = 0; r < records.size(); ++r) {
            EXPECT_NE(records[r].find(" 400 samples "), std::string::npos) << records[r];
            const std::string at =
                doc + "comment " + std::to_string(r + 1) + " 0 all " + labels[d] + " recording started at ";
            const std::vector<std::string> comments = Lines(saved, at);
            ASSERT_EQ(comments.size(), 1u) << saved;
            const std::string begin = records[r].substr(records[r].size() - 8);
            const int late =
                SecondsOfDay(comments[0].substr(comments[0].find(' ', at.size()) + 1)) - SecondsOfDay(begin);
            EXPECT_GE(late, 0) << comments[0] << " for " << records[r];
            EXPECT_LE(late, 1) << comments[0] << " for " << records[r];
            EXPECT_EQ(Lines(saved, doc + "comment " + std::to_string(r + 1) + " 399 all " + labels[d] +
                                       " recording stopped at ")
                          .size(),
                      1u)
                << saved;
        }
    }
}

TEST_F(PodScheduleRuns, ATransmitterThatNeverBecomesReadyHasItsRecordingsSkipped) {
    // After a first round, the second row's transmitter stops answering.
    const std::string output = Run(PodSchedule() + "run 5m\nfault two never-ready 6\nrun 30m\n" + SaveAll);
    EXPECT_EQ(Lines(output, "error:"), std::vector<std::string>{}) << output;
    EXPECT_EQ(Lines(output, "box:"), std::vector<std::string>{}) << output;
    EXPECT_EQ(Lines(output, "sampling: two start").size(), 1u) << output;
    EXPECT_EQ(Lines(output, "sampling: one start").size(), 4u) << output;
    EXPECT_EQ(Lines(output, "sampling: three start").size(), 4u) << output;

    const std::string saved = SavedData();
    EXPECT_EQ(Lines(saved, "data: two record ").size(), 1u) << saved;
    EXPECT_EQ(Lines(saved, "data: two comment 1 399 all Tx 6 no response time-out at ").size(), 3u) << saved;
    EXPECT_EQ(Lines(saved, "data: three record ").size(), 4u) << saved;
    EXPECT_EQ(Lines(saved, "data: one comment").size(), 8u) << saved;
}

TEST_F(PodScheduleRuns, APodThatStopsAnsweringStopsTheSchedule) {
    const std::string output =
        Run(PodSchedule() + "run 5m\nfault two pod-read\nanswer ok\nrun 30m\n" + SaveAll);
    EXPECT_EQ(Lines(output, "error:"), std::vector<std::string>{}) << output;
    EXPECT_EQ(
        Lines(output, "box:"),
        std::vector<std::string>{"box: Horolan: A JN Horolan Pod cannot be found or is not responding.\\n"
                                 "The schedule cannot continue. => ok"})
        << output;
    // Nothing is recorded after the stop.
    const size_t box = output.find("box: ");
    EXPECT_EQ(output.find("sampling: ", box), std::string::npos) << output;
    EXPECT_EQ(Lines(output, "sampling: one start").size(), 2u) << output;

    const std::string saved = SavedData();
    EXPECT_EQ(Lines(saved, "data: two record ").size(), 1u) << saved;
    EXPECT_EQ(Lines(saved, "data: two comment 1 399 all Hw Type communication error ").size(), 1u) << saved;
}

} // namespace
