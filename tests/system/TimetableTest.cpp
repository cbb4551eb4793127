// Whole schedules over their days in Vexil.exe with the real module on the virtual clock, each checked
// against its planned timetable: 5 min every hour, over three documents in turn or one, with no hardware,
// the pod or the stimulator, without a daily window or with one by day or overnight, with and without the
// forced end (which the dialog offers for the pod), started before, inside or after the day's window, for
// one, three or thirty days. The settings dialog is worked by control id (the stimulator's schedule comes
// from a schedule file, as the dialog offers no stimulator) and the schedule is started from the panel;
// the transcript is read back against the plan.
#include "host/boxes/Utf8.h"
#include "tests/schedule/ScheduleFileImage.h"
#include "tests/system/SystemRun.h"
#include "tests/system/Timetable.h"

#include <fstream>
#include <sstream>

namespace {

enum class Hardware { None, Pod, Stim };
enum class Window { None, Day, Night };
enum class Start { Before, Inside, After };

struct TimetableCase {
    const char* name;
    Hardware hardware;
    Window window;
    bool forcedEnd;
    int documents;
    Start start;
    int days;
};

const char* const Date = "2025-01-06 ";

// When the panel's Start is pressed.
std::string StartTime(const TimetableCase& c) {
    static const char* const times[3][3] = {{"08:50:00", "08:50:00", "08:50:00"},
                                            {"08:50:00", "12:30:00", "18:00:00"},
                                            {"21:00:00", "23:30:00", "03:00:00"}};
    return std::string(Date) + times[static_cast<int>(c.window)][static_cast<int>(c.start)];
}

PlannedSchedule Plan(const TimetableCase& c) {
    PlannedSchedule plan;
    plan.start = ClockSeconds(StartTime(c));
    plan.documents = c.documents;
    plan.window = c.window != Window::None;
    plan.fromSeconds = c.window == Window::Night ? 22 * 3600 : 9 * 3600;
    plan.toSeconds = c.window == Window::Night ? 2 * 3600 : 17 * 3600;
    plan.forcedEnd = c.forcedEnd;
    plan.days = c.days;
    // The lead time and the phase of the panel's timer; the pod takes up to half a minute more to switch
    // to a transmitter it has not had on before.
    plan.slack = c.hardware == Hardware::Pod ? 30 : 3;
    return plan;
}

class Timetable : public SystemRuns, public testing::WithParamInterface<TimetableCase> {
protected:
    // The schedule file of a stimulator schedule over the saved documents.
    void WriteStimulatorFile(const TimetableCase& c) {
        ScheduleFileText file;
        file.kind = "2";
        FileRecord& record = file.records[2];
        record.hwType = "2";
        record.summary = "Record?5?min?every?1?h";
        record.useFromTo = c.window == Window::None ? "0" : "1";
        record.from = c.window == Window::Night ? "79200" : "32400";
        record.to = c.window == Window::Night ? "93600" : "61200";
        record.everyDay = "0";
        record.days = std::to_string(c.days);
        record.addComments = "1";
        record.forceEnd = c.forcedEnd ? "1" : "0";
        for (int d = 0; d < c.documents; ++d) {
            record.used[d] = "1";
            record.paths[d] = Utf8(folder / (L"Data" + std::to_wstring(d + 1) + L".zelvxl").c_str());
        }
        std::ofstream((folder / L"plan.zelhoro").c_str(), std::ios::binary) << file.Text();
    }

    std::string Script(const TimetableCase& c) {
        std::ostringstream script;
        script << "clock \"" << StartTime(c) << "\"\n";
        for (int d = 1; d <= c.documents; ++d) {
            script << "new\nset Data" << d << " interval 1s\n";
            if (c.hardware == Hardware::Pod)
                script << "attach Data" << d << " pod\n";
            if (c.hardware == Hardware::Stim)
                script << "save Data" << d << " ${out}\\Data" << d << ".zelvxl\nattach Data" << d << " stim\n";
        }
        if (c.hardware == Hardware::Stim) {
            WriteStimulatorFile(c);
            // The file's schedule in the dialog; accepted from the dialog's times.
            script << "open ${out}\\plan.zelhoro\n";
        } else {
            script << "menu \"Setup|Horolan...\"\n";
            // The rows of the documents; with the pod, transmitters 1 to 3 (the dialog has found the pods and
            // turned the comments on).
            const char* const rows[] = {"1115", "1117", "1119"};
            const char* const transmitters[] = {"1116", "1118", "1120"};
            for (int d = 1; d < c.documents; ++d)
                script << "click " << rows[d] << "\n";
            if (c.hardware == Hardware::Pod) {
                for (int d = 0; d < c.documents; ++d)
                    script << "type " << transmitters[d] << " \"Tx " << d + 1 << "\"\n";
            } else {
                script << "click 1173\n";
            }
            script << "type 1094 5\ntype 1110 minutes\ntype 1096 1\ntype 1109 hours\n";
            // The dialog offers the forced end for the pod only.
            if (c.forcedEnd)
                script << "click 1114\n";
            if (c.window != Window::None)
                script << "click 1078\ntype 1139 " << (c.window == Window::Night ? "22:00" : "9:00")
                       << "\ntype 1140 " << (c.window == Window::Night ? "2:00" : "17:00") << "\n";
            script << "click 1172\ntype 1098 " << c.days << "\n";
        }
        script << "read 1173\nclick 1\nmenu \"Setup|Horolan Panel\"\n";
        if (c.start == Start::Inside)
            script << "answer yes\n";
        // The question is answered while the clock stands.
        script << "click 1096\nrun 1s\n";
        // Until an hour after the last day; the settings can then be opened again, as the schedule has
        // stopped by itself.
        const PlannedSchedule plan = Plan(c);
        script << "run " << plan.End() - plan.start + 3600 << "s\nmenu \"Setup|Horolan...\"\nclick 2\n";
        return script.str();
    }
};

TEST_P(Timetable, RecordsEveryRoundOfEveryDayInItsSlot) {
    const TimetableCase& c = GetParam();
    const SystemRun run = Run(Script(c), L"", c.days > 3 ? 4 * 3600000ul : 900000ul);
    ASSERT_EQ(run.exitCode, 0u) << run.transcript;
    EXPECT_TRUE(run.Has("control: 1173 Add &comments (checked)\n")) << run.transcript;
    EXPECT_EQ(run.Count("error:"), 0) << run.transcript;
    // The only box is the question of a start inside the window.
    EXPECT_EQ(run.Count("box:"), c.start == Start::Inside ? 1 : 0) << run.transcript;
    const PlannedSchedule plan = Plan(c);
    std::vector<int> perDay;
    const std::vector<std::string> faults = CheckTimetable(plan, RecordingsOf(run.transcript), perDay);
    std::string days;
    for (int count : perDay)
        days += " " + std::to_string(count);
    RecordProperty("RecordingsPerDay", days);
    std::printf("%s: recordings per day:%s\n", c.name, days.c_str());
    std::string shown;
    for (size_t i = 0; i < faults.size() && i < 20; ++i)
        shown += faults[i] + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first:\n" << shown;
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, Timetable,
    testing::Values(
        // name, hardware, window, forced end, documents, start, days
        TimetableCase{"NoHardwareNoWindowOneDay", Hardware::None, Window::None, false, 3, Start::Before, 1},
        TimetableCase{"NoHardwareDayThreeDays", Hardware::None, Window::Day, false, 3, Start::Before, 3},
        TimetableCase{"NoHardwareDayInsideOneDay", Hardware::None, Window::Day, false, 3, Start::Inside, 1},
        TimetableCase{"NoHardwareDayAfterSingleThreeDays", Hardware::None, Window::Day, false, 1, Start::After,
                      3},
        TimetableCase{"NoHardwareNightSingleThreeDays", Hardware::None, Window::Night, false, 1, Start::Before,
                      3},
        TimetableCase{"NoHardwareNightInsideSingleOneDay", Hardware::None, Window::Night, false, 1,
                      Start::Inside, 1},
        TimetableCase{"PodDayForcedThreeDays", Hardware::Pod, Window::Day, true, 3, Start::Before, 3},
        TimetableCase{"PodNoWindowOneDay", Hardware::Pod, Window::None, false, 3, Start::Before, 1},
        TimetableCase{"PodNightAfterOneDay", Hardware::Pod, Window::Night, false, 3, Start::After, 1},
        TimetableCase{"PodNightForcedOneDay", Hardware::Pod, Window::Night, true, 3, Start::Before, 1},
        TimetableCase{"PodDayInsideSingleForcedOneDay", Hardware::Pod, Window::Day, true, 1, Start::Inside, 1},
        TimetableCase{"StimDayForcedSingleOneDay", Hardware::Stim, Window::Day, true, 1, Start::Before, 1},
        TimetableCase{"StimNoWindowSingleOneDay", Hardware::Stim, Window::None, false, 1, Start::Before, 1},
        TimetableCase{"StimDayOneDay", Hardware::Stim, Window::Day, false, 3, Start::Before, 1},
        TimetableCase{"StimNightAfterSingleForcedOneDay", Hardware::Stim, Window::Night, true, 1, Start::After,
                      1},
        TimetableCase{"PodDayForcedThirtyDays", Hardware::Pod, Window::Day, true, 3, Start::Before, 30},
        TimetableCase{"NoHardwareNightSingleThirtyDays", Hardware::None, Window::Night, false, 1,
                      Start::Before, 30}),
    [](const testing::TestParamInfo<TimetableCase>& info) { return info.param.name; });

} // namespace
