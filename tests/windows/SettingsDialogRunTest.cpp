// The settings dialog in the whole module: the real Horolan.dll in the stand-in host, the dialog opened
// from the Setup menu and worked by control id as a user would, then the schedule started from the panel
// and run on the host's virtual clock.
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class SettingsDialogRun : public testing::Test {
protected:
    // The transcript of a run of the script.
    std::string Run(const std::string& script) {
        const std::wstring path = folder / (L"run" + std::to_wstring(++runs_) + L".vxs").c_str();
        std::ofstream(path.c_str()) << script << "quit\n";
        ChildResult child = RunChild(L"\"" + BinPath(L"Vexil.exe") + L"\" --clock virtual --define \"out=" +
                                     folder.Path() + L"\" --script \"" + path + L"\"");
        EXPECT_TRUE(child.started);
        EXPECT_EQ(child.exitCode, 0u) << child.output;
        return child.output;
    }

    // The document's recordings: start and stop as seconds of the day, in order; a recording still
    // going has no stop.
    struct Recording {
        int start;
        int stop = -1;
    };
    static std::vector<Recording> Recordings(const std::string& transcript, const std::string& document) {
        std::vector<Recording> recordings;
        std::istringstream lines(transcript);
        const std::string prefix = "sampling: " + document + " ";
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.rfind(prefix, 0) != 0 || line.size() < 8)
                continue;
            const std::string clock = line.substr(line.size() - 8);
            const int seconds = std::stoi(clock.substr(0, 2)) * 3600 + std::stoi(clock.substr(3, 2)) * 60 +
                                std::stoi(clock.substr(6, 2));
            if (line.compare(prefix.size(), 5, "start") == 0)
                recordings.push_back({seconds});
            else if (!recordings.empty())
                recordings.back().stop = seconds;
        }
        return recordings;
    }
    // Every finished recording lasts the recording time, and each starts one interval after the one
    // before (the schedule's one-second tick may add a second).
    static void ExpectSchedule(const std::vector<Recording>& recordings, int recordSeconds, int everySeconds,
                               size_t count, const std::string& transcript) {
        ASSERT_EQ(recordings.size(), count) << transcript;
        for (size_t i = 0; i < recordings.size(); ++i) {
            if (recordings[i].stop >= 0) {
                EXPECT_EQ(recordings[i].stop - recordings[i].start, recordSeconds) << "recording " << i + 1;
            }
            if (i > 0) {
                EXPECT_GE(recordings[i].start - recordings[i - 1].start, everySeconds)
                    << "recording " << i + 1;
                EXPECT_LE(recordings[i].start - recordings[i - 1].start, everySeconds + 1)
                    << "recording " << i + 1;
            }
        }
    }

    TempFolder folder;

private:
    int runs_ = 0;
};

// The document, the dialog set to record 20 s every 60 s, OK, and the panel's Start.
const char* const TypedSchedule = "clock \"2025-01-06 08:00:00\"\n"
                                  "new\n"
                                  "save Data1 ${out}\\first.zelvxl\n"
                                  "menu \"Setup|Horolan...\"\n"
                                  "type 1110 s\n"
                                  "type 1094 20\n"
                                  "type 1109 s\n"
                                  "type 1096 60\n"
                                  "click 1\n";

TEST_F(SettingsDialogRun, TheScheduleTypedIntoTheDialogIsTheOneThatRuns) {
    const std::string transcript = Run(std::string(TypedSchedule) + "click 1096\nrun 150s\n");
    EXPECT_EQ(transcript.find("error:"), std::string::npos) << transcript;
    ExpectSchedule(Recordings(transcript, "first"), 20, 60, 3, transcript);
}

TEST_F(SettingsDialogRun, CancelLeavesTheStoredScheduleAsItWas) {
    const std::string transcript =
        Run(std::string(TypedSchedule) + "click 1115\n" // the panel's Settings button
                                         "type 1094 40\n"
                                         "type 1096 90\n"
                                         "click 2\n"
                                         "click 1096\nrun 90s\n");
    EXPECT_EQ(transcript.find("error:"), std::string::npos) << transcript;
    ExpectSchedule(Recordings(transcript, "first"), 20, 60, 2, transcript);
}

TEST_F(SettingsDialogRun, AnIntervalShorterThanTheRecordingKeepsTheDialogOpenUntilItIsMended) {
    const std::string transcript = Run("clock \"2025-01-06 08:00:00\"\n"
                                       "new\n"
                                       "save Data1 ${out}\\first.zelvxl\n"
                                       "menu \"Setup|Horolan...\"\n"
                                       "type 1110 s\n"
                                       "type 1094 30\n"
                                       "type 1109 s\n"
                                       "type 1096 20\n"
                                       "read 11\n"
                                       "click 1\n"
                                       "click 2\n" // the warning's OK
                                       "type 1096 45\n"
                                       "read 11\n"
                                       "click 1\n"
                                       "click 1096\nrun 125s\n");
    EXPECT_EQ(transcript.find("error:"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("control: 11 Save Sched&ule... (disabled)"), std::string::npos) << transcript;
    ExpectSchedule(Recordings(transcript, "first"), 30, 45, 3, transcript);
}

} // namespace
