// Whole schedules, tick by tick on the controlled clock, against the stand-in host's documents and devices.
#include "schedule/HwTypeProxyBase.h"
#include "schedule/PodOwner.h"
#include "tests/schedule/ScheduleHost.h"

#include <algorithm>

namespace {

using namespace VexilHorolan;

using Texts = std::vector<std::string>;

class ScheduleRun : public ScheduleHost {
protected:
    ScheduleSettings& DailyWindow(ScheduleSettings& record, int fromHour, int fromMinute, int toHour,
                                  int toMinute) {
        record.useFromTo = true;
        record.fromTime = ZEL::Time::FromTimeOfDay(fromHour, fromMinute, 0);
        record.toTime = ZEL::Time::FromTimeOfDay(toHour, toMinute, 0);
        return record;
    }
    ScheduleSettings& ForDays(ScheduleSettings& record, int days) {
        record.everyDay = false;
        record.forDays = days;
        return record;
    }
    // The starts of sampling, as "<document> <time>".
    Texts Starts() const {
        Texts starts;
        for (const std::string& line : Lines("sampling: ")) {
            const size_t at = line.find(" start ");
            if (at != std::string::npos)
                starts.push_back(line.substr(10, at - 10) + line.substr(at + 6));
        }
        return starts;
    }
};

TEST_F(ScheduleRun, TwoDocumentsRecordInTurnEveryInterval) {
    NewDocument();
    NewDocument();
    Plan(5, 20, {0, 1});
    ASSERT_EQ(StartFromPanel(), S_OK);
    RunSeconds(45);
    EXPECT_EQ(Lines("sampling:"),
              (Texts{"sampling: Data1 start 2025-01-06 08:00:02", "sampling: Data1 stop 2025-01-06 08:00:07",
                     "sampling: Data2 start 2025-01-06 08:00:09", "sampling: Data2 stop 2025-01-06 08:00:14",
                     "sampling: Data1 start 2025-01-06 08:00:22", "sampling: Data1 stop 2025-01-06 08:00:27",
                     "sampling: Data2 start 2025-01-06 08:00:29", "sampling: Data2 stop 2025-01-06 08:00:34",
                     "sampling: Data1 start 2025-01-06 08:00:42"}));
    EXPECT_TRUE(global->IsRunning());
    // Every extension document mirrors the state; the transmitter index moves with the rotation.
    for (const MirrorDocument& mirror : mirrors) {
        EXPECT_TRUE(mirror.running);
        EXPECT_EQ(mirror.currentTx, global->CurrentTx());
    }
    EXPECT_TRUE(Lines("box:").empty());
}

TEST_F(ScheduleRun, ASingleDocumentRecordsOncePerInterval) {
    NewDocument();
    Plan(5, 20, {0}).singleDocumentRecording = true;
    ASSERT_EQ(StartFromPanel(), S_OK);
    RunSeconds(70);
    EXPECT_EQ(Starts(), (Texts{"Data1 2025-01-06 08:00:02", "Data1 2025-01-06 08:00:22",
                               "Data1 2025-01-06 08:00:42", "Data1 2025-01-06 08:01:02"}));
}

TEST_F(ScheduleRun, ADailyWindowForTwoDaysRecordsOnBothDaysAndThenStops) {
    NewDocument();
    ForDays(DailyWindow(Plan(300, 600, {0}), 9, 0, 9, 30), 2);
    ASSERT_EQ(StartFromPanel(), S_OK);
    RunUntil(L"2025-01-07 12:00:00");
    EXPECT_EQ(Starts(),
              (Texts{"Data1 2025-01-06 09:00:01", "Data1 2025-01-06 09:10:02", "Data1 2025-01-06 09:20:02",
                     "Data1 2025-01-07 09:00:01", "Data1 2025-01-07 09:10:02", "Data1 2025-01-07 09:20:02"}));
    EXPECT_FALSE(global->IsRunning());
    EXPECT_TRUE(Lines("box:").empty());
}

TEST_F(ScheduleRun, ADailyWindowForOneDayStopsWhenTheWindowCloses) {
    NewDocument();
    ForDays(DailyWindow(Plan(60, 600, {0}), 8, 10, 8, 30), 1);
    ASSERT_EQ(StartFromPanel(), S_OK);
    RunUntil(L"2025-01-06 08:29:00");
    EXPECT_TRUE(global->IsRunning());
    RunUntil(L"2025-01-06 08:31:00");
    EXPECT_FALSE(global->IsRunning());
    EXPECT_EQ(Starts(), (Texts{"Data1 2025-01-06 08:10:01", "Data1 2025-01-06 08:20:02"}));
}

TEST_F(ScheduleRun, EveryDayKeepsRecordingInEachWindow) {
    NewDocument();
    DailyWindow(Plan(60, 300, {0}), 8, 0, 8, 5);
    ASSERT_EQ(StartFromPanel(), S_OK);
    RunUntil(L"2025-01-08 08:10:00");
    EXPECT_EQ(Starts(),
              (Texts{"Data1 2025-01-06 08:00:02", "Data1 2025-01-07 08:00:01", "Data1 2025-01-08 08:00:01"}));
    EXPECT_TRUE(global->IsRunning());
}

TEST_F(ScheduleRun, AForcedEndTimeKeepsEachRecordingInsideItsPlannedTimeAndTheWindow) {
    NewDocument();
    NewDocument();
    ScheduleSettings& record = DailyWindow(Plan(300, 1200, {0, 1}), 8, 1, 8, 7);
    record.forceEndTime = true;
    ASSERT_EQ(StartFromPanel(), S_OK);
    RunUntil(L"2025-01-06 08:10:00");
    // The first recording ends five minutes after the window opened, the second with the window.
    EXPECT_EQ(
        Lines("sampling:"),
        (Texts{"sampling: Data1 start 2025-01-06 08:01:01", "sampling: Data1 stop 2025-01-06 08:06:00",
               "sampling: Data2 start 2025-01-06 08:06:02", "sampling: Data2 stop 2025-01-06 08:07:00"}));
    EXPECT_TRUE(global->IsRunning());
}

TEST_F(ScheduleRun, WithoutAForcedEndTimeARecordingRunsItsWholeTime) {
    NewDocument();
    NewDocument();
    DailyWindow(Plan(300, 1200, {0, 1}), 8, 1, 8, 7);
    ASSERT_EQ(StartFromPanel(), S_OK);
    RunUntil(L"2025-01-06 08:10:00");
    EXPECT_EQ(
        Lines("sampling:"),
        (Texts{"sampling: Data1 start 2025-01-06 08:01:01", "sampling: Data1 stop 2025-01-06 08:06:01",
               "sampling: Data2 start 2025-01-06 08:06:03", "sampling: Data2 stop 2025-01-06 08:07:00"}));
}

TEST_F(ScheduleRun, ThePodSwitchesEachDocumentsTransmitterBeforeItRecords) {
    for (int i = 0; i < 3; ++i)
        AttachPod(NewDocument());
    UsePod();
    ScheduleSettings& record = Plan(60, 600, {0, 1, 2});
    record.slots[0].tx = 2;
    record.slots[1].tx = 5;
    record.slots[2].tx = 11;
    ASSERT_EQ(StartFromPanel(), S_OK);
    EXPECT_EQ(global->TxList().txNumbers, (std::vector<int>{2, 5, 11}));
    RunUntil(L"2025-01-06 08:10:30");
    const Texts pod = Lines("pod: ");
    EXPECT_EQ(Texts(pod.begin() + 6, pod.end()),
              (Texts{"pod: Data1 select Tx 3", "pod: Data2 select Tx 6", "pod: Data3 select Tx 12"}));
    EXPECT_EQ(Starts(), (Texts{"Data1 2025-01-06 08:00:09", "Data2 2025-01-06 08:01:18",
                               "Data3 2025-01-06 08:02:27", "Data1 2025-01-06 08:10:07"}));
    EXPECT_TRUE(comments.empty());
    EXPECT_TRUE(IsPodOwnerOrFree(documents[0]->Data()));
}

TEST_F(ScheduleRun, WithAForcedEndTimeTheSwitchingTimeComesOffTheRecording) {
    AttachPod(NewDocument());
    AttachPod(NewDocument());
    UsePod();
    Plan(60, 600, {0, 1}).forceEndTime = true;
    ASSERT_EQ(StartFromPanel(), S_OK);
    RunUntil(L"2025-01-06 08:03:00");
    EXPECT_EQ(
        Lines("sampling:"),
        (Texts{"sampling: Data1 start 2025-01-06 08:00:09", "sampling: Data1 stop 2025-01-06 08:01:00",
               "sampling: Data2 start 2025-01-06 08:01:09", "sampling: Data2 stop 2025-01-06 08:02:00"}));
}

TEST_F(ScheduleRun, APodThatStopsAnsweringDuringARecordingEndsTheScheduleAtOnce) {
    SimulatedPod* pod = AttachPod(NewDocument());
    UsePod();
    Plan(60, 600, {0});
    ASSERT_EQ(StartFromPanel(), S_OK);
    ASSERT_TRUE(RunUntil([&] { return documents[0]->Sampling().Active(); }, 300));
    RunSeconds(5);
    pod->GetFaults().reads = true;
    RunSeconds(1);
    EXPECT_FALSE(global->IsRunning());
    EXPECT_FALSE(AnySampling());
    EXPECT_EQ(Lines("box:"),
              Texts{"box: Horolan: A JN Horolan Pod cannot be found or is not responding.\nThe "
                    "schedule cannot continue."});
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments[0].rfind("Data1: Hw Type communication error 1 at ", 0), 0u) << comments[0];
    EXPECT_TRUE(IsPodOwnerFree());
    EXPECT_FALSE(mirrors[0].running);
    RunSeconds(600);
    EXPECT_EQ(Lines("box:").size(), 1u);
    EXPECT_EQ(Starts().size(), 1u);
}

// Each document has its pod: the recording's transmitter is read through the pod of the document
// recording, so that pod failing ends the schedule within seconds, with no document sampling.
TEST_F(ScheduleRun, APodThatStopsAnsweringDuringARecordingIsNoticedWithinSeconds) {
    AttachPod(NewDocument());
    SimulatedPod* second = AttachPod(NewDocument());
    UsePod();
    Plan(60, 600, {0, 1});
    ASSERT_EQ(StartFromPanel(), S_OK);
    ASSERT_TRUE(RunUntil([&] { return documents[1]->Sampling().Active(); }, 300));
    second->GetFaults().reads = true;
    RunSeconds(3);
    EXPECT_FALSE(global->IsRunning());
    EXPECT_FALSE(AnySampling());
    EXPECT_EQ(Lines("box:").size(), 1u);
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments[0].rfind("Data2: Hw Type communication error 1 at ", 0), 0u) << comments[0];
    for (const MirrorDocument& mirror : mirrors)
        EXPECT_FALSE(mirror.running);
    EXPECT_TRUE(IsPodOwnerFree());
}

TEST_F(ScheduleRun, ATransmitterThatNeverAnswersIsSkippedAfterTwoMinutes) {
    AttachPod(NewDocument());
    AttachPod(NewDocument())->At(4).neverReady = true;
    UsePod();
    ScheduleSettings& record = Plan(60, 600, {0, 1});
    record.slots[1].tx = 4;
    ASSERT_EQ(StartFromPanel(), S_OK);
    RunUntil(L"2025-01-06 08:05:00");
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments[0].rfind("Data2: Tx 5 no response time-out at ", 0), 0u) << comments[0];
    EXPECT_EQ(Starts(), Texts{"Data1 2025-01-06 08:00:09"});
    EXPECT_TRUE(global->IsRunning());
    EXPECT_TRUE(IsPodOwnerFree());
    EXPECT_EQ(global->GetTxStatus(4), TxUnknown);
}

TEST_F(ScheduleRun, ACriticalBatterySkipsOnlyThatRecording) {
    AttachPod(NewDocument());
    AttachPod(NewDocument())->At(1).battery = SimulatedPod::Battery::Critical;
    AttachPod(NewDocument());
    UsePod();
    ScheduleSettings& record = Plan(60, 600, {0, 1, 2});
    record.slots[1].tx = 1;
    record.slots[2].tx = 2;
    ASSERT_EQ(StartFromPanel(), S_OK);
    RunUntil(L"2025-01-06 08:04:00");
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments[0].rfind("Data2: Tx 2 battery critical at ", 0), 0u) << comments[0];
    const Texts starts = Starts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].rfind("Data1 ", 0), 0u);
    EXPECT_EQ(starts[1].rfind("Data3 ", 0), 0u);
    EXPECT_TRUE(IsPodOwnerFree());
}

TEST_F(ScheduleRun, HardwareThatCannotSampleSkipsOnlyThatRecording) {
    NewDocument();
    NewDocument();
    Plan(5, 30, {0, 1});
    ASSERT_EQ(StartFromPanel(), S_OK);
    RunUntil(L"2025-01-06 08:00:08");
    hub.SamplingStatus(*documents[1], HRESULT(0x800B0004));
    RunUntil(L"2025-01-06 08:00:40");
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments[0].rfind("Data2: Recording hardware cannot sample at ", 0), 0u) << comments[0];
    // The idle gap of the round follows at once, less the seconds spent switching.
    EXPECT_EQ(Starts(),
              (Texts{"Data1 2025-01-06 08:00:02", "Data1 2025-01-06 08:00:29", "Data2 2025-01-06 08:00:36"}));
    EXPECT_FALSE(global->Runner().samplingFailed);
}

TEST_F(ScheduleRun, ARecordingCutShortRestartsTheScheduleWithItsDaysAndNoQuestion) {
    NewDocument();
    ForDays(DailyWindow(Plan(300, 600, {0}), 9, 0, 9, 30), 2);
    ASSERT_EQ(StartFromPanel(), S_OK);
    RunUntil(L"2025-01-06 09:02:00");
    ASSERT_TRUE(documents[0]->Sampling().Active());
    documents[0]->Data()->StopSampling();
    RunUntil(L"2025-01-06 09:03:00");
    EXPECT_TRUE(global->IsRunning());
    EXPECT_TRUE(Lines("box:").empty());
    RunUntil(L"2025-01-07 12:00:00");
    EXPECT_FALSE(global->IsRunning());
    const Texts starts = Starts();
    ASSERT_EQ(starts.size(), 7u);
    EXPECT_EQ(starts[1], "Data1 2025-01-06 09:02:02");
    EXPECT_EQ(starts.back().substr(0, 16), "Data1 2025-01-07");
}

TEST_F(ScheduleRun, AWindowClosingDuringARecordingStopsItAndTheDaysGoOn) {
    NewDocument();
    ForDays(DailyWindow(Plan(300, 600, {0}), 9, 0, 9, 30), 2);
    ASSERT_EQ(StartFromPanel(), S_OK);
    RunUntil(L"2025-01-06 09:02:00");
    ASSERT_TRUE(documents[0]->Sampling().Active());
    // The window now ends while the recording runs.
    global->Timing().toTime = ZEL::Time::FromTimeOfDay(9, 1, 0);
    RunSeconds(2);
    EXPECT_FALSE(AnySampling());
    EXPECT_TRUE(global->IsRunning());
    EXPECT_TRUE(Lines("box:").empty());
    RunUntil(L"2025-01-07 12:00:00");
    EXPECT_FALSE(global->IsRunning());
    EXPECT_EQ(Starts().back().substr(0, 16), "Data1 2025-01-07");
}

TEST_F(ScheduleRun, APodFailureWhileRestartingStopsTheScheduleAndSaysSo) {
    SimulatedPod* pod = AttachPod(NewDocument());
    UsePod();
    Plan(300, 600, {0});
    ASSERT_EQ(StartFromPanel(), S_OK);
    ASSERT_TRUE(RunUntil([&] { return documents[0]->Sampling().Active(); }, 300));
    pod->GetFaults().reads = true;
    documents[0]->Data()->StopSampling();
    EXPECT_FALSE(global->IsRunning());
    EXPECT_FALSE(AnySampling());
    EXPECT_EQ(Lines("box:").size(), 1u);
    RunSeconds(30);
    EXPECT_FALSE(global->IsRunning());
    EXPECT_EQ(Lines("box:").size(), 1u);
}

TEST_F(ScheduleRun, StoppingGivesThePodBackAndEndsSampling) {
    AttachPod(NewDocument());
    UsePod();
    Plan(300, 600, {0});
    ASSERT_EQ(StartFromPanel(), S_OK);
    ASSERT_TRUE(RunUntil([&] { return documents[0]->Sampling().Active(); }, 300));
    EXPECT_FALSE(IsPodOwnerFree());
    global->Stop(0);
    EXPECT_TRUE(IsPodOwnerFree());
    EXPECT_FALSE(AnySampling());
    EXPECT_FALSE(Panel()->timerRunning);
}

TEST_F(ScheduleRun, ClosingTheDocumentThatHoldsThePodGivesThePodBack) {
    AttachPod(NewDocument());
    AttachPod(NewDocument())->At(0).neverReady = true;
    UsePod();
    Plan(60, 600, {0, 1});
    ASSERT_EQ(StartFromPanel(), S_OK);
    RunUntil(L"2025-01-06 08:01:30");
    ASSERT_FALSE(IsPodOwnerFree());
    manager->Close(*documents[1]);
    EXPECT_TRUE(IsPodOwnerFree());
}

TEST_F(ScheduleRun, ClosingADocumentOutsideTheRotationKeepsThePanelItsTimerAndTheTransmitter) {
    NewDocument();
    NewDocument();
    NewDocument();
    Plan(5, 20, {0, 1});
    ASSERT_EQ(StartFromPanel(), S_OK);
    RunSeconds(10);
    FakePanel* panel = Panel();
    const int current = global->CurrentTx();
    manager->Close(*documents[2]);
    EXPECT_EQ(Panel(), panel);
    EXPECT_TRUE(panel->timerRunning);
    EXPECT_EQ(global->CurrentTx(), current);
    EXPECT_TRUE(global->IsRunning());
    RunSeconds(30);
    EXPECT_EQ(Starts().size(), 4u);
}

TEST_F(ScheduleRun, AnUnreadyTransmitterIsWokenEveryTwentySwitchingSeconds) {
    SimulatedPod* pod = AttachPod(NewDocument());
    UsePod();
    Plan(10, 30, {0});
    ASSERT_EQ(StartFromPanel(), S_OK);
    // Once the transmitter has reported, it stops answering ready.
    ASSERT_TRUE(RunUntil([&] { return Starts().size() == 1; }, 30));
    pod->At(0).neverReady = true;
    transcript.clear();
    ASSERT_TRUE(RunUntil([&] { return !comments.empty(); }, 200));
    // Switched off first, as the transmitter stays active otherwise; woken at 20, 40, ... 120 seconds.
    EXPECT_EQ(std::count(transcript.begin(), transcript.end(), "pod: Data1 transmitter off"), 6);
    EXPECT_EQ(std::count(transcript.begin(), transcript.end(), "pod: Data1 transmitter on"), 6);
    EXPECT_EQ(comments[0].rfind("Data1: Tx 1 no response time-out at ", 0), 0u);
}

TEST_F(ScheduleRun, WithAForcedEndTimeTheSwitchingGivesUpBeforeTheRecordingTimeIsOver) {
    AttachPod(NewDocument())->At(0).neverReady = true;
    UsePod();
    Plan(60, 600, {0}).forceEndTime = true;
    ASSERT_EQ(StartFromPanel(), S_OK);
    // Switching starts at 08:00:03; the limit is the recording time less the lead time.
    ASSERT_TRUE(RunUntil([&] { return !comments.empty(); }, 120));
    EXPECT_EQ(comments[0], "Data1: Tx 1 no response time-out at 8:01:01 AM 1/6/2025");
}

TEST_F(ScheduleRun, WhileTheBatteryTestOwnsThePodTheScheduleDoesNotSwitch) {
    AttachPod(NewDocument());
    DataDocument* tester = NewDocument();
    UsePod();
    Plan(60, 600, {0});
    ClaimPodOwner(tester->Data());
    ASSERT_EQ(StartFromPanel(), S_OK);
    transcript.clear();
    RunSeconds(30);
    EXPECT_TRUE(transcript.empty());
    ReleasePodOwner(tester->Data());
    RunSeconds(30);
    EXPECT_EQ(Lines("pod: ").front(), "pod: Data1 select Tx 1");
    EXPECT_EQ(Starts().size(), 1u);
}

struct LengthCase {
    const char* name;
    double recordSeconds;
    bool window;       // from 08:00 to 10:00
    const wchar_t* at; // the clock two ticks before the start
    double fraction;   // of a second past it
    bool forcedEndPassed;
    double length;
};

class RecordingLength : public ScheduleHost, public testing::WithParamInterface<LengthCase> {};

TEST_P(RecordingLength, IsTheRecordingTimeCutButNeverBelowOneSecond) {
    const LengthCase& c = GetParam();
    NewDocument();
    NewDocument();
    ScheduleSettings& record = Plan(c.recordSeconds, 1200, {0, 1});
    record.useFromTo = c.window;
    record.fromTime = ZEL::Time::FromTimeOfDay(8, 0, 0);
    record.toTime = ZEL::Time::FromTimeOfDay(10, 0, 0);
    record.forceEndTime = c.forcedEndPassed;
    SetClock(L"2025-01-06 07:00:00");
    ASSERT_EQ(StartFromPanel(), S_OK);
    SetClock(c.at);
    clock.Pass(static_cast<ULONGLONG>(c.fraction * HostClock::UnitsPerSecond));
    if (c.forcedEndPassed) {
        global->Timing().endTime = ZEL::Time::Now();
        global->Timing().endTime -= 30;
    }
    global->Timing().countdownSeconds = 0;
    ASSERT_TRUE(RunUntil([&] { return documents[0]->Sampling().Active(); }, 3));
    EXPECT_EQ(global->Timing().plannedSeconds, c.length);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, RecordingLength,
    testing::Values(
        LengthCase{"WholeTime", 300, true, L"2025-01-06 09:00:00", 0, false, 300},
        LengthCase{"WindowClosingIn100Point4", 300, true, L"2025-01-06 09:58:17", 0.6, false, 101},
        LengthCase{"WindowClosingInPoint3", 300, true, L"2025-01-06 09:59:57", 0.7, false, 1},
        LengthCase{"ForcedEndPassed", 300, false, L"2025-01-06 09:00:00", 0, true, 1},
        LengthCase{"HalfASecondWithoutWindow", 0.5, false, L"2025-01-06 09:00:00", 0, false, 0.5}),
    [](const testing::TestParamInfo<LengthCase>& info) { return info.param.name; });

TEST_F(ScheduleRun, ProgressFollowsTheRecordingAndTheGapWithinNoughtToAHundred) {
    NewDocument();
    Plan(100, 200, {0});
    ASSERT_EQ(StartFromPanel(), S_OK);
    windows.logPanels = true;
    RunSeconds(2);
    RunSeconds(1);
    EXPECT_EQ(windows.log.back().substr(0, 31), "standard panel 1: UpdateStatus ");
    auto progress = [&] {
        for (auto line = windows.log.rbegin(); line != windows.log.rend(); ++line) {
            if (line->rfind("standard panel 1: SetProgress ", 0) == 0)
                return std::stoi(line->substr(30));
        }
        return -1;
    };
    EXPECT_EQ(progress(), 1);
    RunSeconds(49);
    EXPECT_EQ(progress(), 50);
    RunSeconds(100);
    EXPECT_GT(progress(), 40);
    EXPECT_LE(progress(), 100);
    windows.log.clear();
    RunSeconds(200);
    for (const std::string& line : windows.log) {
        if (line.rfind("standard panel 1: SetProgress ", 0) == 0) {
            const int percent = std::stoi(line.substr(30));
            EXPECT_GE(percent, 0);
            EXPECT_LE(percent, 100);
        }
    }
}

TEST_F(ScheduleRun, ProgressWithoutAGapOrWithAClockSetBackStaysInRange) {
    NewDocument();
    NewDocument();
    DailyWindow(Plan(10, 20, {0, 1}), 9, 0, 10, 0);
    ASSERT_EQ(StartFromPanel(), S_OK);
    windows.logPanels = true;
    RunSeconds(60);
    // The clock is set back before the wait for the window began.
    SetClock(L"2025-01-06 07:00:00");
    RunSeconds(5);
    for (const std::string& line : windows.log) {
        if (line.rfind("standard panel 1: SetProgress ", 0) == 0) {
            const int percent = std::stoi(line.substr(30));
            EXPECT_GE(percent, 0) << line;
            EXPECT_LE(percent, 100) << line;
        }
    }
    EXPECT_EQ(windows.log.back().substr(0, 31), "standard panel 1: UpdateStatus ");
}

} // namespace

// Runs of several days, each day's recordings read from the sampling lines.
class MultiDayRun : public ScheduleRun {
protected:
    // "<document> <start>-<stop>" (times of day) of each recording that started on the date.
    Texts Day(const std::string& date) const {
        Texts recordings;
        std::string open;
        for (const std::string& line : Lines("sampling: ")) {
            const bool start = line.find(" start ") != std::string::npos;
            const std::string document = line.substr(10, line.find(' ', 10) - 10);
            const std::string day = line.substr(line.size() - 19, 10);
            const std::string time = line.substr(line.size() - 8);
            if (start)
                open = day == date ? document + " " + time : "";
            else if (!open.empty())
                recordings.push_back(open + "-" + time);
            if (!start)
                open.clear();
        }
        return recordings;
    }
    // Three documents recording a minute each every five minutes from 09:00 to 09:10, for three days.
    void ThreeDays(bool forcedEnd, const wchar_t* startAt) {
        NewDocument();
        NewDocument();
        NewDocument();
        ForDays(DailyWindow(Plan(60, 300, {0, 1, 2}), 9, 0, 9, 10), 3).forceEndTime = forcedEnd;
        SetClock(startAt);
        ASSERT_EQ(StartFromPanel(), S_OK);
        RunUntil(L"2025-01-10 12:00:00");
    }
};

// Each round starts at the window's start plus its intervals, on every day: a forced end ends each
// recording at its slot's end, and without it the recordings follow one another by the lead time.
TEST_F(MultiDayRun, EveryDayOfAForcedEndWindowRecordsTheSameRoundsInTheirSlots) {
    ThreeDays(true, L"2025-01-06 08:50:00");
    const Texts rounds{"Data1 09:00:01-09:01:00", "Data2 09:01:02-09:02:00", "Data3 09:02:02-09:03:00",
                       "Data1 09:05:02-09:06:00", "Data2 09:06:02-09:07:00", "Data3 09:07:02-09:08:00"};
    for (const char* date : {"2025-01-06", "2025-01-07", "2025-01-08"})
        EXPECT_EQ(Day(date), rounds) << date;
    EXPECT_EQ(Day("2025-01-09"), Texts{});
    EXPECT_FALSE(global->IsRunning());
    EXPECT_TRUE(Lines("box:").empty());
}

TEST_F(MultiDayRun, EveryDayOfAWindowRecordsTheSameRoundsInTheirSlots) {
    ThreeDays(false, L"2025-01-06 08:50:00");
    const Texts rounds{"Data1 09:00:01-09:01:01", "Data2 09:01:03-09:02:03", "Data3 09:02:05-09:03:05",
                       "Data1 09:05:02-09:06:02", "Data2 09:06:04-09:07:04", "Data3 09:07:06-09:08:06"};
    for (const char* date : {"2025-01-06", "2025-01-07", "2025-01-08"})
        EXPECT_EQ(Day(date), rounds) << date;
    EXPECT_EQ(Day("2025-01-09"), Texts{});
    EXPECT_FALSE(global->IsRunning());
}

// Started after the day's window has closed, the schedule records on its three days from the next.
TEST_F(MultiDayRun, AClosedWindowIsNotCountedAsADay) {
    ThreeDays(true, L"2025-01-06 10:00:00");
    EXPECT_EQ(Day("2025-01-06"), Texts{});
    for (const char* date : {"2025-01-07", "2025-01-08", "2025-01-09"})
        EXPECT_EQ(Day(date).size(), 6u) << date;
    EXPECT_EQ(Day("2025-01-10"), Texts{});
    EXPECT_FALSE(global->IsRunning());
}

// A window from 23:00 to 01:00 the next day records every night.
TEST_F(MultiDayRun, AnOvernightWindowRecordsEveryNight) {
    NewDocument();
    ForDays(DailyWindow(Plan(60, 1800, {0}), 23, 0, 1, 0), 3);
    global->CurrentRecord().toTime += 86400;
    SetClock(L"2025-01-06 22:00:00");
    ASSERT_EQ(StartFromPanel(), S_OK);
    RunUntil(L"2025-01-10 12:00:00");
    EXPECT_EQ(Day("2025-01-06"), (Texts{"Data1 23:00:01-23:01:01", "Data1 23:30:02-23:31:02"}));
    EXPECT_EQ(Day("2025-01-07"), (Texts{"Data1 00:00:02-00:01:02", "Data1 00:30:02-00:31:02",
                                        "Data1 23:00:01-23:01:01", "Data1 23:30:02-23:31:02"}));
    EXPECT_EQ(Day("2025-01-08"), (Texts{"Data1 00:00:02-00:01:02", "Data1 00:30:02-00:31:02",
                                        "Data1 23:00:01-23:01:01", "Data1 23:30:02-23:31:02"}));
    EXPECT_EQ(Day("2025-01-09"), (Texts{"Data1 00:00:02-00:01:02", "Data1 00:30:02-00:31:02"}));
    EXPECT_FALSE(global->IsRunning());
}

// Without a daily window, a schedule for two days records from its start for 48 hours.
TEST_F(MultiDayRun, WithoutAWindowTheDaysPassFromTheStart) {
    NewDocument();
    ForDays(Plan(60, 3600, {0}), 2);
    SetClock(L"2025-01-06 12:00:00");
    ASSERT_EQ(StartFromPanel(), S_OK);
    RunUntil(L"2025-01-08 11:59:00");
    EXPECT_TRUE(global->IsRunning());
    RunUntil(L"2025-01-08 14:00:00");
    EXPECT_FALSE(global->IsRunning());
    const Texts starts = Starts();
    ASSERT_EQ(starts.size(), 48u);
    EXPECT_EQ(starts.front(), "Data1 2025-01-06 12:00:02");
    EXPECT_EQ(starts.back(), "Data1 2025-01-08 11:00:02");
}

TEST_F(ScheduleRun, APodFailingAsTheWindowClosesDuringARecordingIsReportedOnce) {
    SimulatedPod* pod = AttachPod(NewDocument());
    UsePod();
    ForDays(DailyWindow(Plan(300, 600, {0}), 9, 0, 9, 30), 2);
    ASSERT_EQ(StartFromPanel(), S_OK);
    RunUntil(L"2025-01-06 09:02:00");
    ASSERT_TRUE(documents[0]->Sampling().Active());
    // The window now ends while the recording runs, and the pod takes no more commands.
    global->Timing().toTime = ZEL::Time::FromTimeOfDay(9, 1, 0);
    pod->GetFaults().writes = true;
    RunSeconds(2);
    EXPECT_FALSE(global->IsRunning());
    EXPECT_FALSE(AnySampling());
    EXPECT_EQ(Lines("box:").size(), 1u);
}
