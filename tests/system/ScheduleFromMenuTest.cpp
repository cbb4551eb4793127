// A schedule set up in the settings dialog and run from the Setup menu's "Horolan Panel", as a user runs
// it: recordings in turn in two documents over two simulated days, their comments in the saved files,
// the panel's texts, the end of the schedule after its days; the Setup commands and when they are enabled.
#include "tests/system/SystemRun.h"

namespace {

using ScheduleFromMenu = SystemRuns;

TEST_F(ScheduleFromMenu, ATwoDayScheduleRecordsInTurnInItsDocumentsAndStopsAfterItsDays) {
    const SystemRun run = Run("clock \"2025-01-06 08:50:00\"\n"
                              "new\nnew\nset Data1 interval 1s\nset Data2 interval 1s\n" +
                              // Daily from 09:00 to 17:00 (the dialog's times), for two days, with
                              // comments, both documents.
                              SetSchedule("1", "minutes", "2", "hours",
                                          "click 1078\nclick 1172\ntype 1098 2\nclick 1173\nclick 1117\n") +
                              "menu \"Setup|Horolan Panel\"\n"
                              "read 1134\n"
                              "click 1096\n"
                              "run 5m\nread 1123\nrun 1m\nread 1123\n"
                              "run 2d\n"
                              "read 1123\n"
                              "save Data1 ${out}\\one.zelvxl\nsave Data2 ${out}\\two.zelvxl\n"
                              "close one\nclose two\nopen ${out}\\one.zelvxl\nopen ${out}\\two.zelvxl\n"
                              "show one\nshow two\n"
                              // Stopped, the settings can be changed again.
                              "menu \"Setup|Horolan...\"\nclick 2\n");
    ASSERT_EQ(run.exitCode, 0u) << run.transcript;
    EXPECT_TRUE(run.Has("control: 1134 Record 1 min every 2 hours from 09:00 AM to 05:00 PM\n"))
        << run.transcript;
    // The panel counts down to the window's first recording.
    EXPECT_TRUE(run.Has("> read 1123\ncontrol: 1123 Next recording in 5 mins  \n> run 1m\n"
                        "> read 1123\ncontrol: 1123 Next recording in 4 mins  \n"))
        << run.transcript;
    // Four recordings a day in each document, the second document's after the first one's, on two
    // days and not on the third.
    for (const char* day : {"2025-01-06", "2025-01-07"}) {
        for (const char* document : {"Data1", "Data2"})
            EXPECT_EQ(run.Count(std::string("sampling: ") + document + " start " + day), 4)
                << document << day;
    }
    EXPECT_EQ(run.Count("sampling: Data1 start 2025-01-08"), 0);
    EXPECT_EQ(run.Count("sampling: Data2 start 2025-01-08"), 0);
    // The comments name when the recording really started and stopped.
    EXPECT_TRUE(run.Has("sampling: Data1 start 2025-01-06 09:00:01\n"
                        "sampling: Data1 stop 2025-01-06 09:01:01\n"
                        "comment: Data1 1 Horolan recording started at 1/6/2025 9:00:01 AM\n"
                        "comment: Data1 1 Horolan recording stopped at 1/6/2025 9:01:01 AM\n"
                        "sampling: Data2 start 2025-01-06 09:01:04\n"))
        << run.transcript;
    // Stopped: the panel shows no recording to come.
    EXPECT_TRUE(run.Has("> read 1123\ncontrol: 1123 \n> save Data1")) << run.transcript;
    // The saved files hold their eight recordings, each with its started and stopped comment.
    for (const char* document : {"one", "two"}) {
        const std::string prefix = std::string("data: ") + document;
        EXPECT_EQ(run.Count(prefix + " record "), 8) << document;
        EXPECT_EQ(run.Count(prefix + " comment "), 16) << document;
    }
    EXPECT_EQ(run.Count(" all Horolan recording started at "), 16);
    EXPECT_EQ(run.Count(" all Horolan recording stopped at "), 16);
    EXPECT_TRUE(run.Has("data: one comment 1 59 all Horolan recording stopped at 1/6/2025 9:01:01 AM\n"))
        << run.transcript;
}

TEST_F(ScheduleFromMenu, TheSetupCommandsOpenTheDialogAndThePanelWhenTheyMay) {
    // Without a recording time the panel cannot be chosen.
    SystemRun run = Run("new\nmenu \"Setup|Horolan Panel\"\n");
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_TRUE(run.Has("error: the menu entry Setup|Horolan Panel is disabled\n")) << run.transcript;

    // "Horolan..." opens the settings dialog; "Horolan Panel" the panel with the schedule accepted in it;
    // while the schedule runs the settings cannot be opened.
    run = Run("clock \"2025-01-06 09:00:00\"\nnew\nset Data1 interval 1s\n"
              "menu \"Setup|Horolan...\"\nread 1094\nclick 2\n" +
              SetSchedule("10", "s", "1", "minutes") +
              "menu \"Setup|Horolan Panel\"\nread 1134\nclick 1096\nrun 20s\nmenu \"Setup|Horolan...\"\n");
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_TRUE(run.Has("> menu \"Setup|Horolan...\"\n> read 1094\ncontrol: 1094 5.0\n")) << run.transcript;
    EXPECT_TRUE(run.Has("control: 1134 Record 10 s every 1 min \n")) << run.transcript;
    EXPECT_TRUE(run.Has("sampling: Data1 start 2025-01-06 09:00:0")) << run.transcript;
    EXPECT_TRUE(run.Has("error: the menu entry Setup|Horolan... is disabled\n")) << run.transcript;
}

} // namespace
