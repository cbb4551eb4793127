// The host's events reaching the running module: Monitor mode and a stop request end a running
// schedule, and a schedule file opened in the host (through the
// open step or on the command line, its extension in any case) is loaded into the settings dialog.
#include "host/boxes/Utf8.h"
#include "tests/schedule/ScheduleFileImage.h"
#include "tests/system/SystemRun.h"

#include <fstream>

namespace {

using HostEventsRun = SystemRuns;

// The part of the transcript from one step to the next step after it.
std::string After(const SystemRun& run, const std::string& step, const std::string& until) {
    const size_t from = run.transcript.find(step);
    if (from == std::string::npos)
        return "missing " + step;
    return run.transcript.substr(from, run.transcript.find(until, from + step.size()) - from);
}

TEST_F(HostEventsRun, MonitorModeAndAStopRequestEndTheRunningSchedule) {
    const SystemRun run = Run("clock \"2025-01-06 09:00:00\"\nnew\nset Data1 interval 1s\n"
                              "save Data1 ${out}\\auto.zelvxl\n" +
                              SetSchedule("30", "s", "2", "minutes", "click 1174\n") +
                              "menu \"Setup|Horolan Panel\"\nclick 1096\n"
                              "run 1m\n"
                              "set auto monitor on\nrun 3m\nset auto monitor off\n"
                              "click 1096\nrun 15s\nstop auto\nrun 5m\n"
                              // Stopped: the settings can be opened.
                              "menu \"Setup|Horolan...\"\nclick 2\n");
    ASSERT_EQ(run.exitCode, 0u) << run.transcript;
    // Accepting a changed schedule with autosave on has the host save the scheduled file.
    EXPECT_TRUE(run.Has("> click 1\ndocument: auto saved ")) << run.transcript;
    // A recording that ran its full length with autosave on has the host save the file after it.
    const std::string first = After(run, "> run 1m\n", "> set auto monitor on");
    const size_t stop = first.find("sampling: auto stop");
    ASSERT_NE(stop, std::string::npos) << run.transcript;
    EXPECT_NE(first.find("document: auto saved ", stop), std::string::npos) << run.transcript;
    // Monitor mode stops the schedule and says why; nothing records until it is started again.
    const std::string monitor = After(run, "> set auto monitor on\n", "> click 1096");
    EXPECT_NE(monitor.find("box: Horolan: The schedule cannot be started while in Monitor mode.\\n\\nPlease "
                           "turn off Monitor mode before starting the schedule. => ok\n"),
              std::string::npos)
        << run.transcript;
    EXPECT_EQ(monitor.find("sampling: auto start"), std::string::npos) << run.transcript;
    // Started again, a stop request in the middle of a recording ends the schedule: no recording follows.
    EXPECT_TRUE(run.Has("> run 15s\nsampling: auto start ")) << run.transcript;
    const std::string stopped = After(run, "> stop auto\n", "> menu");
    EXPECT_NE(stopped.find("sampling: auto stop"), std::string::npos) << run.transcript;
    EXPECT_EQ(stopped.find("sampling: auto start"), std::string::npos) << run.transcript;
}

TEST_F(HostEventsRun, ADocumentMessageStopsTheRecordingOfARunningSchedule) {
    const SystemRun run = Run("clock \"2025-01-06 09:00:00\"\nnew\nset Data1 interval 1s\n"
                              "save Data1 ${out}\\hooked.zelvxl\n"
                              // Without a running schedule the host's own sampling is left alone.
                              "sample hooked 1m\nrun 5s\nmessage hooked 1\nrun 2s\nstop hooked\nrun 2s\n" +
                              SetSchedule("30", "s", "2", "minutes", "click 1174\n") +
                              "menu \"Setup|Horolan Panel\"\nclick 1096\n"
                              "run 10s\nmessage hooked 7\nrun 2s\nmessage hooked 1\nrun 5s\n"
                              "click 1096\nrun 5s\n");
    ASSERT_EQ(run.exitCode, 0u) << run.transcript;
    const std::string stopped = After(run, "> message hooked 1\n", "> stop hooked");
    EXPECT_EQ(stopped.find("sampling: hooked stop"), std::string::npos) << run.transcript;
    EXPECT_TRUE(run.Has("> run 10s\nsampling: hooked start ")) << run.transcript;
    const std::string other = After(run, "> message hooked 7\n", "> message hooked 1");
    EXPECT_EQ(other.find("sampling: hooked stop"), std::string::npos) << run.transcript;
    EXPECT_TRUE(run.Has("> message hooked 1\nmessage: hooked 1\nsampling: hooked stop 2025-01-06 09:00:"))
        << run.transcript;
}

TEST_F(HostEventsRun, AScheduleFileOpenedInTheHostIsLoadedIntoTheSettingsDialog) {
    ScheduleFileText file;
    for (FileRecord& record : file.records) {
        record.summary = "Record?20?s?every?2?min";
        record.recordSeconds = "20";
        record.recordUnit = "2";
        record.recordText = "20";
        record.everySeconds = "120";
        record.everyText = "2";
    }
    file.records[0].used[0] = "1";
    file.records[0].paths[0] = Utf8(folder / L"plan.zelvxl");
    std::ofstream((folder / L"Plan.ZELHORO").c_str(), std::ios::binary) << file.Text();

    // Opened by a step: the host does not take it for a data file; the dialog shows its schedule, and
    // accepted, the schedule runs in the file's document.
    SystemRun run =
        Run("clock \"2025-01-06 09:00:00\"\nnew\nset Data1 interval 1s\nsave Data1 ${out}\\plan.zelvxl\n"
            "open ${out}\\Plan.ZELHORO\nread 1094\nread 1096\nclick 1\n"
            "menu \"Setup|Horolan Panel\"\nread 1134\nclick 1096\nrun 30s\n");
    ASSERT_EQ(run.exitCode, 0u) << run.transcript;
    EXPECT_TRUE(run.Has(
        "> open ${out}\\Plan.ZELHORO\n> read 1094\ncontrol: 1094 20.0\n> read 1096\ncontrol: 1096 2.0\n"))
        << run.transcript;
    EXPECT_TRUE(run.Has("control: 1134 Record 20 s every 2 min")) << run.transcript;
    EXPECT_TRUE(run.Has("sampling: plan start 2025-01-06 09:00:0")) << run.transcript;
    EXPECT_TRUE(run.Has("sampling: plan stop 2025-01-06 09:00:2")) << run.transcript;

    // On the command line, with no document open: a document is made for it, and its dialog is worked
    // by the script's first steps.
    run = Run("read 1094\nclick 2\n", L"\"" + (folder / L"Plan.ZELHORO") + L"\"");
    ASSERT_EQ(run.exitCode, 0u) << run.transcript;
    EXPECT_TRUE(run.Has("document: Data1 new\n> read 1094\ncontrol: 1094 20.0\n")) << run.transcript;

    // Opened while its schedule runs: the user is told to stop it first, and the schedule goes on.
    run = Run("clock \"2025-01-06 09:00:00\"\nopen ${out}\\plan.zelvxl\nopen ${out}\\Plan.ZELHORO\nclick 1\n"
              "menu \"Setup|Horolan Panel\"\nclick 1096\nrun 5s\nopen ${out}\\Plan.ZELHORO\nrun 30s\n");
    ASSERT_EQ(run.exitCode, 0u) << run.transcript;
    EXPECT_TRUE(run.Has("> open ${out}\\Plan.ZELHORO\nbox: Horolan: A schedule is running.\\nPlease stop the "
                        "schedule before you open a schedule file. => ok\n"))
        << run.transcript;
    EXPECT_TRUE(run.Has("sampling: plan stop 2025-01-06 09:00:2")) << run.transcript;
}

} // namespace
