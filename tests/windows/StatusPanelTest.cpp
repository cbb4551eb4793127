// The standard status panel as a real window over the global schedule object and the host's documents.
#include "controls/BmpTxtButton.h"
#include "controls/CylonProgressBar.h"
#include "host/vexil/documents/SamplingRun.h"
#include "schedule/HwTypeProxyBase.h"
#include "schedule/TickRunner.h"
#include "tests/windows/PanelHost.h"

#include <functional>

namespace {

using namespace VexilHorolan;
using Miniwin = VexilHoroMiniwin;

// The system's keep-awake request as it stands; asking leaves a continuous request as it is.
EXECUTION_STATE KeepAwakeRequest() {
    // The function returns the thread's previous execution state, so calling it without flags
    // works as a query; flags passed without ES_CONTINUOUS do not replace the continuous ones. The
    // state belongs to the calling thread, so this sees the panel's request only when called on
    // the thread that made it.
    return SetThreadExecutionState(0);
}

class StatusPanel : public PanelHost {
protected:
    // A panel over one document with a schedule of 5 s every 20 s.
    Miniwin& OpenWithSchedule() {
        // The record is planned before the panel opens, so the panel finds a schedule of one slot.
        // Tests that need more documents or another plan do these steps themselves and call
        // OpenPanel directly.
        NewDocument();
        Plan(5, 20, {0});
        Miniwin* panel = OpenPanel();
        EXPECT_TRUE(panel);
        return *panel;
    }
    HWND Balloon() const { return FindWindowW(L"XPBalloonHelp", nullptr); }
    void CloseBalloons() {
        // FindWindowW returns one match at a time, so the search is repeated until none is left.
        // DestroyWindow works only on windows of the calling thread, which makes it a precondition
        // that the balloons were created by the test's thread.
        while (HWND balloon = Balloon())
            DestroyWindow(balloon);
    }
};

TEST_F(StatusPanel, TheHorolanPanelCommandOpensTheDialogStopped) {
    Miniwin& panel = OpenWithSchedule();
    EXPECT_TRUE(IsWindowVisible(panel.GetHandle()));
    EXPECT_EQ(panel.GetWindowText(), L"Horolan Panel");
    EXPECT_EQ(panel.StartStopButton().GetWindowText(), L"Start Schedule");
    EXPECT_TRUE(IsEnabled(Miniwin::SettingsButtonId));
    // Starts as the opposite of the expected answer, so an IsStopped that leaves its argument
    // untouched fails the test.
    bool stopped = false;
    panel.IsStopped(stopped);
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(IsVisible(Miniwin::ProgressGaugeId));
    EXPECT_FALSE(IsVisible(Miniwin::StatusCaptionId));
    EXPECT_FALSE(panel.BusyBar().IsWindowVisible());
    EXPECT_FALSE(TimerIsSet());
}

TEST_F(StatusPanel, TheStartStopButtonTakesTheFramesPlace) {
    Miniwin& panel = OpenWithSchedule();
    // GetWindowRect gives screen coordinates, so rectangles of different windows can be compared
    // directly. EqualRect needs all four edges to match, position as well as size. Both variables
    // are used again below for the gauge and the busy bar.
    RECT frame{}, button{};
    GetWindowRect(GetDlgItem(panel.GetHandle(), Miniwin::ButtonFrameId), &frame);
    GetWindowRect(panel.StartStopButton().GetHandle(), &button);
    EXPECT_TRUE(EqualRect(&frame, &button));
    EXPECT_EQ(panel.StartStopButton().GetTooltipText(), ZEL::String(L"Start/Stop Schedule"));
    GetWindowRect(GetDlgItem(panel.GetHandle(), Miniwin::ProgressGaugeId), &frame);
    GetWindowRect(panel.BusyBar().GetHandle(), &button);
    EXPECT_TRUE(EqualRect(&frame, &button)) << "the busy bar lies on the gauge";
}

TEST_F(StatusPanel, RunningAndStoppedLooks) {
    Miniwin& panel = OpenWithSchedule();
    bool stopped = true;
    // ShowRunning and ShowStopped are called directly, without starting the schedule. The test
    // thus covers only the look and the answer of IsStopped, which has to follow the look: running
    // means the button offers to stop and the settings button is disabled, stopped means the
    // reverse.
    panel.ShowRunning();
    panel.IsStopped(stopped);
    EXPECT_FALSE(stopped);
    EXPECT_EQ(panel.StartStopButton().GetWindowText(), L"Stop Schedule");
    EXPECT_FALSE(IsEnabled(Miniwin::SettingsButtonId));
    panel.ShowStopped();
    panel.IsStopped(stopped);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(panel.StartStopButton().GetWindowText(), L"Start Schedule");
    EXPECT_TRUE(IsEnabled(Miniwin::SettingsButtonId));
}

// The window is the active one and no other top-level window lies above it.
bool ActiveOnTop(HWND window) {
    // Both conditions are needed, because a window can be raised without being activated. In the
    // last case of the next test the panel is still the foreground window, yet GW_HWNDPREV finds
    // the other window above it, so the result is false.
    return GetForegroundWindow() == window && !GetWindow(window, GW_HWNDPREV);
}

TEST_F(StatusPanel, BothLooksBringThePanelBackOnTopWhateverCoversIt) {
    Miniwin& panel = OpenWithSchedule();
    const HWND window = panel.GetHandle();
    const HWND other = CreateWindowExW(0, L"STATIC", L"Other", WS_POPUP | WS_VISIBLE, 150, 150, 300, 200,
                                       nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(other);
    // Each case names a way to cover the panel, the action that does it, and whether the panel
    // should have lost its place afterwards. The actions differ in what they take away: focus or
    // activation moves to another window in the second and third, while SWP_NOACTIVATE in the
    // fourth changes only the stacking order.
    const struct {
        const char* cover;
        std::function<void()> apply;
        bool covered;
    } cases[] = {
        {"nothing", [] {}, false},
        {"a document of the host has the focus", [&] { SetFocus(documents[0]->Window().Frame()); }, true},
        {"another window is active", [&] { SetForegroundWindow(other); }, true},
        {"another window lies above the active panel",
         [&] { SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }, true},
    };
    for (const auto& c : cases) {
        // Every case runs once for each look, and BringWindowToTop first undoes what the round
        // before left behind. Pump lets the activation changes settle before they are checked.
        for (bool running : {true, false}) {
            BringWindowToTop(window);
            c.apply();
            Pump();
            // Proves that the cover worked before the look is applied; otherwise the check below
            // could pass without the panel having moved. For "nothing", covered is false, so
            // ActiveOnTop must be true here.
            ASSERT_NE(ActiveOnTop(window), c.covered) << c.cover;
            running ? panel.ShowRunning() : panel.ShowStopped();
            EXPECT_TRUE(ActiveOnTop(window)) << c.cover << (running ? ", running" : ", stopped");
        }
    }
    DestroyWindow(other);
}

TEST_F(StatusPanel, ARecordingFocusesItsDocumentAndThePanelIsBackOnTopWhenItEnds) {
    Miniwin& panel = OpenWithSchedule();
    Click(Miniwin::StartStopButtonId);
    EXPECT_TRUE(ActiveOnTop(panel.GetHandle()));
    // The plan records 5 s in every 20 s. After 3 seconds the first recording is under way; after
    // 6 more, 9 in all, it has ended and the next is not yet due. The last checks therefore see a
    // running schedule between two recordings, which is why the button still reads "Stop
    // Schedule".
    RunSeconds(3);
    ASSERT_TRUE(documents[0]->Sampling().Active());
    EXPECT_EQ(GetFocus(), documents[0]->Window().Frame());
    EXPECT_NE(GetForegroundWindow(), panel.GetHandle());
    RunSeconds(6);
    ASSERT_FALSE(documents[0]->Sampling().Active());
    EXPECT_TRUE(ActiveOnTop(panel.GetHandle()));
    EXPECT_EQ(panel.StartStopButton().GetWindowText(), L"Stop Schedule");
    EXPECT_FALSE(IsEnabled(Miniwin::SettingsButtonId));
}

TEST_F(StatusPanel, ProgressIsHiddenAtZeroAndClampedOtherwise) {
    Miniwin& panel = OpenWithSchedule();
    // GetWindowPtr turns the control's handle into its OWL object, which is needed to read the
    // value the gauge holds. The cast to a reference relies on that control being a TGauge.
    auto& gauge =
        *dynamic_cast<OWL::TGauge*>(OWL::TWindow::GetWindowPtr(GetDlgItem(panel.GetHandle(), 1114)));
    // Whether the gauge is shown depends on the percentage as passed, not on the clamped value: -5
    // becomes 0 and stays visible, while exactly 0 hides the gauge. At the other end 150 becomes
    // 100.
    const struct {
        int percent;
        bool shown;
        int value;
    } cases[] = {{40, true, 40}, {150, true, 100}, {-5, true, 0}, {0, false, 0}, {100, true, 100}};
    for (const auto& c : cases) {
        EXPECT_TRUE(panel.SetProgress(c.percent));
        EXPECT_EQ(IsVisible(Miniwin::ProgressGaugeId), c.shown) << c.percent;
        EXPECT_EQ(gauge.GetValue(), c.value) << c.percent;
    }
}

TEST_F(StatusPanel, StatusLinesFollowTheTimes) {
    Miniwin& panel = OpenWithSchedule();
    using Busy = int;
    // The three states of the busy bar: Hidden while a recording is under way, Shown while waiting
    // for the next one, and Animated in the row whose countdown is negative, which is also the one
    // where UpdateStatus returns false.
    constexpr Busy Hidden = 0, Shown = 1, Animated = 2;
    // A recording counts as under way when elapsed is above 0 and below length. With countdown
    // 125, elapsed 10 and length 60, the first line shows the 60 - 10 = 50 s left and the second
    // shows 125 s as 2 mins 5 s. With elapsed 0, or 60 of 60, the next recording takes the first
    // line and the second is empty. Texts are compared exactly, including the two trailing spaces
    // after a time given in minutes or seconds alone.
    const struct {
        double countdown, elapsed, length;
        const wchar_t* now;
        const wchar_t* next;
        Busy busy;
        bool result;
    } cases[] = {
        {45, 0, 300, L"Next recording in 45 s  ", L"", Shown, true},
        {125, 10, 60, L"Now recording for 50 s  ", L"Next recording in 2 mins 5 s", Hidden, true},
        {0.5, 0, 300, L"Checking if sampling can start", L"", Shown, true},
        {-1, 0, 300, L"Checking if sampling can start", L"", Animated, false},
        // A recording that has reached its length is over: the next text moves up.
        {30, 60, 60, L"Next recording in 30 s  ", L"", Shown, true},
        {300, 0, 60, L"Next recording in 5 mins  ", L"", Shown, true},
        {61, 0, 60, L"Next recording in 1 min 1 s", L"", Shown, true},
        {200, 59, 60, L"Now recording for 1 s  ", L"Next recording in 3 mins 20 s", Hidden, true},
        {200, 0, 120, L"Next recording in 3 mins 20 s", L"", Shown, true},
        {12.5, 0, 60, L"Next recording in 12.5 s  ", L"", Shown, true},
    };
    for (const auto& c : cases) {
        // Stops the animation left by an earlier row, so that Animated can only come from this
        // row's UpdateStatus.
        panel.BusyBar().Animate(false);
        EXPECT_EQ(panel.UpdateStatus(c.countdown, c.elapsed, c.length, false, false), c.result)
            << c.countdown;
        EXPECT_EQ(Text(Miniwin::NowLineId), c.now) << c.countdown << " " << c.elapsed;
        EXPECT_EQ(Text(Miniwin::NextLineId), c.next) << c.countdown << " " << c.elapsed;
        // Visibility is asked first: a hidden bar counts as Hidden even if its animation is
        // running.
        const Busy busy = !panel.BusyBar().IsWindowVisible() ? Hidden
                          : panel.BusyBar().IsRunning()      ? Animated
                                                             : Shown;
        EXPECT_EQ(busy, c.busy) << c.countdown << " " << c.elapsed;
        EXPECT_TRUE(IsVisible(Miniwin::StatusCaptionId));
    }
    // The last row leaves text, caption and busy bar showing, so the checks below prove that
    // ResetStatus clears them all.
    panel.ResetStatus();
    EXPECT_EQ(Text(Miniwin::NowLineId), L"");
    EXPECT_EQ(Text(Miniwin::NextLineId), L"");
    EXPECT_FALSE(IsVisible(Miniwin::StatusCaptionId));
    EXPECT_FALSE(panel.BusyBar().IsWindowVisible());
    EXPECT_FALSE(panel.BusyBar().IsRunning());
}

TEST_F(StatusPanel, ALineThatComesAgainReadsAsItDidWhateverCameBetween) {
    Miniwin& panel = OpenWithSchedule();
    const wchar_t* const oneLeft = L"Now recording for 1 s  ";
    const wchar_t* const inThreeTwenty = L"Next recording in 3 mins 20 s";
    // The numbers 200, 59, 60 return after a fractional countdown, after other times in both lines
    // and after rows with an empty second line, and must give the same two texts each time. The
    // row 200, 0, 120 puts the 3 mins 20 s text into the first line instead, so a text must also
    // read the same when it changes lines.
    const struct {
        double countdown, elapsed, length;
        const wchar_t* now;
        const wchar_t* next;
    } seconds[] = {
        {200, 59, 60, oneLeft, inThreeTwenty},
        {200, 59, 60, oneLeft, inThreeTwenty},
        {12.5, 0, 60, L"Next recording in 12.5 s  ", L""},
        {200, 59, 60, oneLeft, inThreeTwenty},
        {199, 58, 60, L"Now recording for 2 s  ", L"Next recording in 3 mins 19 s"},
        {200, 59, 60, oneLeft, inThreeTwenty},
        {260, 0, 60, L"Next recording in 4 mins 20 s", L""},
        {200, 0, 120, inThreeTwenty, L""},
        {200, 59, 60, oneLeft, inThreeTwenty},
    };
    // Counts the rows for the failure messages, since several rows have the same numbers and could
    // not be told apart by them.
    int second = 0;
    for (const auto& c : seconds) {
        panel.UpdateStatus(c.countdown, c.elapsed, c.length, false, false);
        EXPECT_EQ(Text(Miniwin::NowLineId), c.now) << "second " << second;
        EXPECT_EQ(Text(Miniwin::NextLineId), c.next) << "second " << second;
        ++second;
    }
}

TEST_F(StatusPanel, StartRunsTheScheduleOnTheTimer) {
    Miniwin& panel = OpenWithSchedule();
    EXPECT_EQ(Text(Miniwin::SummaryLineId), global->CurrentRecord().summary.c_str());
    Click(Miniwin::StartStopButtonId);
    EXPECT_TRUE(global->IsRunning());
    EXPECT_EQ(panel.StartStopButton().GetWindowText(), L"Stop Schedule");
    EXPECT_TRUE(TimerIsSet());
    // ES_SYSTEM_REQUIRED keeps the system from sleeping while the schedule runs, and ES_CONTINUOUS
    // makes that last until the next continuous request. After the stop only ES_CONTINUOUS is
    // left, which cancels the requirement.
    EXPECT_EQ(KeepAwakeRequest(), ES_CONTINUOUS | ES_SYSTEM_REQUIRED);
    RunSeconds(3);
    EXPECT_TRUE(documents[0]->Sampling().Active()) << "the first recording has started";
    // Only the start of the line is compared, because the seconds left depend on when the
    // recording began. Calling rfind with position 0 finds a match at the very beginning or not at
    // all.
    EXPECT_EQ(Text(Miniwin::NowLineId).rfind(L"Now recording for ", 0), 0u) << Utf8(Text(Miniwin::NowLineId));

    Click(Miniwin::StartStopButtonId);
    EXPECT_FALSE(global->IsRunning());
    EXPECT_FALSE(documents[0]->Sampling().Active());
    EXPECT_EQ(panel.StartStopButton().GetWindowText(), L"Start Schedule");
    EXPECT_FALSE(global->StartQuestionAsked());
    EXPECT_FALSE(TimerIsSet());
    EXPECT_EQ(KeepAwakeRequest(), ES_CONTINUOUS) << "the host allows the release";
    EXPECT_TRUE(boxes.empty());
}

TEST_F(StatusPanel, ATimerMessageOfAnyIdIsOneSecondOfARunningScheduleOnly) {
    Miniwin& panel = OpenWithSchedule();
    // SendMessageW returns after the panel has handled the message, so the effect can be checked
    // at once without pumping. The same message is sent before and after the start, which leaves
    // the running schedule as the only difference.
    SendMessageW(panel.GetHandle(), WM_TIMER, 7, 0);
    EXPECT_EQ(Text(Miniwin::NowLineId), L"") << "stopped: nothing happens";
    Click(Miniwin::StartStopButtonId);
    const double before = global->Timing().countdownSeconds;
    SendMessageW(panel.GetHandle(), WM_TIMER, 7, 0);
    EXPECT_NE(Text(Miniwin::NowLineId), L"");
    EXPECT_NE(global->Timing().countdownSeconds, before);
}

TEST_F(StatusPanel, TheKeepAwakeRequestStaysWhenTheHostSaysSo) {
    Miniwin& panel = OpenWithSchedule();
    // With this option false, OnScheduleStopped ends the timer but leaves the keep-awake request
    // in place; with it true, another call releases the request. The handlers are called directly,
    // so no schedule runs here, and the second stop needs no start before it.
    App().SetOption(0, 2, false);
    panel.OnScheduleStarted();
    panel.OnScheduleStopped();
    EXPECT_FALSE(TimerIsSet());
    EXPECT_EQ(KeepAwakeRequest(), ES_CONTINUOUS | ES_SYSTEM_REQUIRED);
    App().SetOption(0, 2, true);
    panel.OnScheduleStopped();
    EXPECT_EQ(KeepAwakeRequest(), ES_CONTINUOUS);
}

TEST_F(StatusPanel, TriggeringIsAskedAboutOnceAndDisabledInEveryDocument) {
    NewDocument();
    NewDocument();
    Plan(5, 20, {0, 1});
    // Both documents start with triggering on, so a change made to only one of them would show up
    // below.
    for (DataDocument* document : documents)
        document->Content().setup.triggerMode = 1;
    Miniwin& panel = *OpenPanel();

    // The answer has to be queued before the click, because the question is asked and answered
    // while the click is being handled. Cancel leaves the trigger mode at 1; OK sets mode 2 and
    // value 0 in both documents, although the question names only the first.
    answerer.Queue(IDCANCEL);
    Click(Miniwin::StartStopButtonId);
    EXPECT_EQ(boxes, (std::vector<std::string>{
                         "Horolan: Triggering is enabled in " + Utf8(documents[0]->Title()) +
                         ".\nTriggering will be disabled in all the Vexil data files used by the "
                         "schedule."}));
    EXPECT_FALSE(global->IsRunning());
    EXPECT_EQ(panel.StartStopButton().GetWindowText(), L"Start Schedule");
    EXPECT_EQ(documents[1]->Content().setup.triggerMode, 1);

    boxes.clear();
    answerer.Queue(IDOK);
    Click(Miniwin::StartStopButtonId);
    EXPECT_EQ(boxes.size(), 1u) << "one question for both documents";
    EXPECT_TRUE(global->IsRunning());
    for (DataDocument* document : documents) {
        EXPECT_EQ(document->Content().setup.triggerMode, 2);
        EXPECT_EQ(document->Content().setup.triggerValue, 0);
    }
}

TEST_F(StatusPanel, ADocumentThatSamplesKeepsTheScheduleFromStarting) {
    Miniwin& panel = OpenWithSchedule();
    // The document is sampling on its own account before the start is tried, so the refusal comes
    // from the document and no message box is involved. The balloon is closed and the sampling
    // stopped at the end, so that neither outlives the test.
    documents[0]->StartSampling(60);
    Click(Miniwin::StartStopButtonId);
    EXPECT_FALSE(global->IsRunning());
    EXPECT_EQ(panel.StartStopButton().GetWindowText(), L"Start Schedule");
    EXPECT_TRUE(Balloon()) << "the balloon tells why";
    CloseBalloons();
    documents[0]->StopSampling();
}

TEST_F(StatusPanel, HardwareThatCannotStartKeepsTheScheduleFromStarting) {
    Miniwin& panel = OpenWithSchedule();
    documents[0]->Faults().cannotStart = true;
    Click(Miniwin::StartStopButtonId);
    EXPECT_FALSE(global->IsRunning());
    EXPECT_EQ(panel.StartStopButton().GetWindowText(), L"Start Schedule");
    EXPECT_TRUE(Balloon());
    CloseBalloons();
}

TEST_F(StatusPanel, ARefusedValidationLeavesTheButtonAtStart) {
    Miniwin& panel = OpenWithSchedule();
    global->SetMonitorMode(true);
    Click(Miniwin::StartStopButtonId);
    EXPECT_FALSE(global->IsRunning());
    EXPECT_EQ(panel.StartStopButton().GetWindowText(), L"Start Schedule");
    // An assertion rather than an expectation, because the next line reads boxes[0] and needs it
    // to exist.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Horolan: The schedule cannot be started while in Monitor mode.", 0), 0u);
}

TEST_F(StatusPanel, ClosingWhileRunningAsksAndCancelKeepsTheSchedule) {
    Miniwin& panel = OpenWithSchedule();
    Click(Miniwin::StartStopButtonId);
    // The handle is kept because the panel must not be used once it has closed, while IsWindow can
    // still be asked about the handle. The first close is cancelled and has to leave window and
    // schedule as they were, so the second starts from the same state.
    HWND window = panel.GetHandle();
    answerer.Queue(IDCANCEL);
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(boxes, (std::vector<std::string>{
                         "Horolan: Closing the Horolan Panel will\nstop the currently running schedule."}));
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(global->IsRunning());
    EXPECT_EQ(printed, (std::vector<std::string>{})) << "the host's modal bracket prints nothing";

    answerer.Queue(IDOK);
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(global->IsRunning());
    EXPECT_FALSE(global->GetPanel()) << "the proxy no longer has a panel";
    EXPECT_FALSE(documents[0]->Sampling().Active());
    EXPECT_TRUE(IsWindowEnabled(MainWindow())) << "the modal bracket is closed";
}

TEST_F(StatusPanel, EscapeAsksFirstAndThenStopsTheSchedule) {
    Miniwin& panel = OpenWithSchedule();
    Click(Miniwin::StartStopButtonId);
    RunSeconds(3);
    HWND window = panel.GetHandle();

    answerer.Queue(IDCANCEL);
    // The key is posted so that it passes through the message loop in Pump, where dialog keys are
    // handled. Sent directly, it would reach only the button's own window procedure and skip that
    // step.
    PostMessageW(panel.StartStopButton().GetHandle(), WM_KEYDOWN, VK_ESCAPE, 1);
    Pump();
    EXPECT_EQ(boxes.size(), 1u) << "Esc asks as closing does";
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(global->IsRunning());

    answerer.Queue(IDOK);
    PostMessageW(panel.StartStopButton().GetHandle(), WM_KEYDOWN, VK_ESCAPE, 1);
    Pump();
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(global->IsRunning());
    EXPECT_FALSE(global->GetPanel());
    EXPECT_FALSE(documents[0]->Sampling().Active());
}

TEST_F(StatusPanel, ClosingAStoppedPanelAsksNothing) {
    Miniwin& panel = OpenWithSchedule();
    HWND window = panel.GetHandle();
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(global->GetPanel());
}

TEST_F(StatusPanel, ASecondPanelForTheProxyReplacesTheFirst) {
    Miniwin& first = OpenWithSchedule();
    // Taken before the second panel opens, because opening it destroys the first window. The proxy
    // holds one panel at a time, so ClosePanel at the end leaves it with none.
    HWND firstWindow = first.GetHandle();
    Miniwin* second = OpenPanel();
    ASSERT_TRUE(second);
    EXPECT_NE(second->GetHandle(), firstWindow);
    EXPECT_FALSE(IsWindow(firstWindow));
    EXPECT_TRUE(global->Proxy().Panel() == second);
    global->Proxy().ClosePanel(0);
    EXPECT_FALSE(global->GetPanel());
}

TEST_F(StatusPanel, TheButtonIsDisabledWhileTheHostIsBusy) {
    Miniwin& panel = OpenWithSchedule();
    App().SetBusy(true);
    // The button's state is checked after a forced repaint: RDW_INVALIDATE marks the panel as
    // needing one and RDW_UPDATENOW has it painted before the call returns. The same is done after
    // each change of the busy state.
    RedrawWindow(panel.GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_FALSE(panel.StartStopButton().IsWindowEnabled());
    App().SetBusy(false);
    RedrawWindow(panel.GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(panel.StartStopButton().IsWindowEnabled());
}

TEST_F(StatusPanel, TheButtonIsDisabledWhileTheRecordedDocumentSamplesOutsideTheSchedule) {
    Miniwin& panel = OpenWithSchedule();
    // The schedule is stopped, so this sampling is not one of its recordings. Once it ends, a
    // repaint has to enable the button again.
    documents[0]->StartSampling(60);
    RedrawWindow(panel.GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_FALSE(panel.StartStopButton().IsWindowEnabled());
    documents[0]->StopSampling();
    RedrawWindow(panel.GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(panel.StartStopButton().IsWindowEnabled());
}

TEST_F(StatusPanel, TheCaptionNamesTheDocument) {
    Miniwin& panel = OpenWithSchedule();
    panel.UpdateCaption(documents[0]->Unknown(), 0);
    EXPECT_EQ(panel.GetWindowText(), L"Horolan - " + documents[0]->Title());
}

TEST_F(StatusPanel, HelpAsksTheHostForThePanelsTopic) {
    OpenWithSchedule();
    Click(Miniwin::HelpButtonId);
    EXPECT_EQ(printed, (std::vector<std::string>{"help: Horo_Panel HorolanHelp"}));
}

TEST_F(StatusPanel, TheSettingsButtonReplacesThePanelAfterTheDialog) {
    Miniwin& panel = OpenWithSchedule();
    HWND window = panel.GetHandle();
    Click(Miniwin::SettingsButtonId);
    // The old panel is gone by now, so the new one is looked up through Panel() and the earlier
    // reference is not used again.
    EXPECT_FALSE(IsWindow(window));
    ASSERT_TRUE(Panel());
    EXPECT_NE(PanelWindow(), window);
    EXPECT_TRUE(global->ShowsPanel());
}

TEST_F(StatusPanel, ASettingsDialogThatNeverOpenedLeavesTheCloseStoppingTheSchedule) {
    Miniwin& panel = OpenWithSchedule();
    HWND window = panel.GetHandle();
    for (int i = 0; i < 8; ++i)
        Services().Documents().New();
    // Nine documents are open: the question about closing them is refused, so no dialog opens.
    answerer.Queue(IDNO);
    Click(Miniwin::SettingsButtonId);
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_TRUE(IsWindow(window));

    // The panel survived the refused dialog, so it has to behave like one whose settings button
    // was never clicked: closing it while the schedule runs asks first and, after OK, stops the
    // schedule.
    Click(Miniwin::StartStopButtonId);
    ASSERT_TRUE(global->IsRunning());
    answerer.Queue(IDOK);
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(global->IsRunning());
    EXPECT_FALSE(documents[0]->Sampling().Active());
}

} // namespace
