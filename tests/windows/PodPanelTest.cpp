// The pod's status panel and its battery buttons as real windows over the global schedule object, the
// host's documents and a simulated pod.
#include "controls/BmpTxtButton.h"
#include "owl/Static.h"
#include "schedule/HwTypeProxyBase.h"
#include "schedule/PodOwner.h"
#include "tests/windows/PodHost.h"
#include "windows/JNHoroPodMiniwin.h"
#include "windows/PodStatusLines.h"

namespace {

using namespace VexilHorolan;
using PodMiniwin = JNHoroPodMiniwin;

// Glyph names and battery levels do not pair by name: a Low battery is drawn with TwoThirdsGlyph
// and a Critical one with LowGlyph.
constexpr int FullGlyph = 192, TwoThirdsGlyph = 189, LowGlyph = 193, UnknownGlyph = 191;

class PodPanel : public PodHost {
protected:
    // A panel over one document with a pod; the schedule records 5 s every 20 s.
    PodMiniwin& OpenWithPod(bool recorded = true) {
        // The pod is attached and chosen, and the plan written, before the panel opens, because
        // opening builds the rotation from them. With recorded false there is no recorded
        // document, and a battery click then starts nothing.
        DataDocument* document = NewDocument();
        pod = AttachPod(document);
        UsePod();
        Plan(5, 20, {0});
        // Opening a document makes it the recorded one until the schedule records elsewhere.
        global->SetRecordedDocument(recorded ? document->Data() : nullptr);
        EXPECT_TRUE(OpenPanel());
        return *Pod();
    }
    // Looked up anew on each call, so it turns null once the panel is closed. Battery dereferences
    // it and needs an open pod panel.
    PodMiniwin* Pod() const { return dynamic_cast<PodMiniwin*>(global->GetPanel()); }
    BatteryButton& Battery(int tx) const { return *Pod()->Battery(tx); }
    // Shows the transmitter and clicks its battery.
    void ClickBattery(int tx) {
        // Replaces the rotation on show with this one transmitter, so the other batteries are
        // hidden afterwards.
        const int shown[] = {tx};
        Pod()->ShowTransmitters(1, shown);
        Press(Battery(tx).GetHandle());
    }
    // The place of a window in the panel's client area.
    OWL::TRect Place(HWND window) const {
        RECT rect{};
        GetWindowRect(window, &rect);
        // A RECT is two points, so mapping two points turns both corners from screen to client
        // coordinates.
        MapWindowPoints(nullptr, PanelWindow(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    OWL::TRect ChildPlace(int id) const { return Place(GetDlgItem(PanelWindow(), id)); }
    // Twelve places have eleven steps between the first and the last, where the two markers stand.
    // The division drops any remainder.
    int Step() const {
        return (ChildPlace(PodMiniwin::RightMarkerId).left - ChildPlace(PodMiniwin::LeftMarkerId).left) / 11;
    }
    // The test of the battery ended: the pod is back at REMOTE low and free.
    void ExpectTestEnded() {
        // Reads the global object and the pod, not the panel, so it also works after the panel has
        // closed.
        EXPECT_FALSE(global->BatteryTest());
        EXPECT_FALSE(pod->IsRemoteHigh());
        EXPECT_TRUE(IsPodOwnerFree());
    }

    // Set by OpenWithPod and not owned here; it stays null in tests that attach their pods
    // themselves.
    SimulatedPod* pod = nullptr;
};

TEST(PodStatusLines, NameTheTransmitters) {
    // In the order recording now, next, and the one after. For 125 s to the next start, 10 s
    // recorded of 60, Tx 3 has 60 - 10 = 50 s left and Tx 5 starts in 2 mins 5 s. With nothing
    // elapsed, or with 60 of 60 elapsed, no recording is on: the now line moves to Tx 5 and the
    // next line to Tx 8. The two trailing spaces belong to the expected text: they follow a time
    // of seconds only or of whole minutes, not one with both.
    const RotationNumbers tx{3, 5, 8};
    const struct {
        double countdown, elapsed, length;
        const wchar_t* now;
        const wchar_t* next;
        bool valid;
    } cases[] = {
        {-1, 0, 60, L"Tx 5 starting", L"Tx 8", false},
        {45, 0, 60, L"Tx 5 starts in 45 s  ", L"Tx 8", true},
        {125, 10, 60, L"Tx 3 recording for 50 s  ", L"Tx 5 starts in 2 mins 5 s", true},
        {0.5, 0, 60, L"Tx 5 starting", L"Tx 8", true},
        // Recording, but the next start is due now: the next transmitter is starting.
        {0.5, 10, 60, L"Tx 5 starting", L"Tx 8", true},
        {61, 60, 60, L"Tx 5 starts in 1 min 1 s", L"Tx 8", true},
        {300, 0, 60, L"Tx 5 starts in 5 mins  ", L"Tx 8", true},
        {200, 0, 120, L"Tx 5 starts in 3 mins 20 s", L"Tx 8", true},
    };
    for (const auto& c : cases) {
        const StatusLines lines = MakePodStatusLines(c.countdown, c.elapsed, c.length, tx);
        EXPECT_EQ(std::wstring(lines.now.c_str()), c.now) << c.countdown << " " << c.elapsed;
        EXPECT_EQ(std::wstring(lines.next.c_str()), c.next) << c.countdown << " " << c.elapsed;
        EXPECT_EQ(lines.valid, c.valid) << c.countdown;
    }
}

// Guards against a line being reused because its times match while the transmitters differ. The
// times 125 and 10 come three times, with Tx 3, then Tx 4, then Tx 3 again, and each must name the
// numbers passed in that call.
TEST(PodStatusLines, ALineThatComesAgainNamesTheTransmittersOfItsSecond) {
    const RotationNumbers first{3, 5, 8}, other{4, 6, 9};
    const struct {
        double countdown, elapsed, length;
        // A reference to first or other above, which outlive the table.
        const RotationNumbers& tx;
        const wchar_t* now;
        const wchar_t* next;
    } seconds[] = {
        {-1, 0, 60, first, L"Tx 5 starting", L"Tx 8"},
        {-1, 0, 60, first, L"Tx 5 starting", L"Tx 8"},
        {-1, 0, 60, other, L"Tx 6 starting", L"Tx 9"},
        {-1, 0, 60, first, L"Tx 5 starting", L"Tx 8"},
        {125, 10, 60, first, L"Tx 3 recording for 50 s  ", L"Tx 5 starts in 2 mins 5 s"},
        {125, 10, 60, other, L"Tx 4 recording for 50 s  ", L"Tx 6 starts in 2 mins 5 s"},
        {124, 11, 60, other, L"Tx 4 recording for 49 s  ", L"Tx 6 starts in 2 mins 4 s"},
        {125, 10, 60, first, L"Tx 3 recording for 50 s  ", L"Tx 5 starts in 2 mins 5 s"},
    };
    int second = 0;
    for (const auto& c : seconds) {
        const StatusLines lines = MakePodStatusLines(c.countdown, c.elapsed, c.length, c.tx);
        EXPECT_EQ(std::wstring(lines.now.c_str()), c.now) << "second " << second;
        EXPECT_EQ(std::wstring(lines.next.c_str()), c.next) << "second " << second;
        ++second;
    }
}

// The batteries and labels of the transmitters outside the rotation exist from the start with
// their ids and indexes; they are merely hidden. No battery has been checked yet, so each shows
// the unknown glyph.
TEST_F(PodPanel, OpensWithTheTransmitterRowHiddenAndTheRotationShown) {
    PodMiniwin& panel = OpenWithPod(false);
    EXPECT_EQ(panel.GetWindowText(), L"Horolan Panel");
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(PanelWindow(), 1159)));
    // Opening the panel rebuilt the schedule's rotation: the document's transmitter 1 is shown.
    for (int tx = 0; tx < PodMiniwin::TransmitterCount; ++tx) {
        EXPECT_EQ(panel.IsShown(tx), tx == 0) << tx;
        EXPECT_EQ(panel.Battery(tx)->IsWindowVisible(), tx == 0) << tx;
        EXPECT_EQ(panel.Label(tx)->IsWindowVisible(), tx == 0) << tx;
        EXPECT_EQ(panel.Battery(tx)->GetTxIndex(), tx);
        EXPECT_EQ(panel.Battery(tx)->GetId(), PodMiniwin::BatteryIds[tx]);
        const OWL::TRect battery = Place(panel.Battery(tx)->GetHandle());
        EXPECT_EQ(battery.Width(), 18);
        EXPECT_EQ(battery.Height(), 25);
        EXPECT_EQ(panel.Battery(tx)->ShownGlyph(), UnknownGlyph);
    }
}

TEST_F(PodPanel, ShowTransmittersCentresTheRotationInTheRow) {
    PodMiniwin& panel = OpenWithPod(false);
    const int left = ChildPlace(PodMiniwin::LeftMarkerId).left, step = Step();
    // The first place is half of the unused steps: three transmitters give (12 - 3) / 2 = 4.5,
    // four give 4, one gives 5.5. For the empty list the value is not used.
    const struct {
        std::vector<int> tx;
        std::vector<int> shown;
        double firstPlace; // steps right of the left marker
    } cases[] = {
        {{0, 4, 7}, {0, 4, 7}, 4.5},
        {{1, 2, 3, 9}, {1, 2, 3, 9}, 4},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0},
        {{}, {}, 0},
        // Indexes outside the pod's transmitters are ignored; a transmitter of two documents has one place.
        {{-1, 3, 12, 3}, {3}, 5.5},
    };
    // The cases share one panel, so each must also hide what the case before it showed.
    for (const auto& c : cases) {
        EXPECT_TRUE(panel.ShowTransmitters(static_cast<int>(c.tx.size()), c.tx.data()));
        EXPECT_EQ(panel.ShownCount(), static_cast<int>(c.shown.size()));
        int place = 0;
        for (int tx = 0; tx < PodMiniwin::TransmitterCount; ++tx) {
            const bool shown = std::find(c.shown.begin(), c.shown.end(), tx) != c.shown.end();
            EXPECT_EQ(panel.Battery(tx)->IsWindowVisible(), shown) << tx;
            EXPECT_EQ(panel.Label(tx)->IsWindowVisible(), shown) << tx;
            if (!shown)
                continue;
            // The fraction is cut off once, for the first place, and whole steps are added after
            // that, so the spacing stays even. With left 10 and step 21, 10 + 94.5 becomes 104 and
            // the next place is 125.
            const int x = static_cast<int>(left + c.firstPlace * step) + place * step;
            EXPECT_EQ(Place(panel.Battery(tx)->GetHandle()).left, x) << "tx " << tx;
            EXPECT_EQ(Place(panel.Battery(tx)->GetHandle()).top, ChildPlace(PodMiniwin::LeftMarkerId).top);
            // One-digit labels sit a quarter step in, two-digit ones an eighth.
            EXPECT_EQ(Place(panel.Label(tx)->GetHandle()).left, x + (tx < 9 ? step / 4 : step / 8)) << tx;
            // Counts shown transmitters only, so 0, 4 and 7 stand side by side without gaps.
            ++place;
        }
    }
    // A null list counts as empty whatever its length says, and the call still succeeds.
    EXPECT_TRUE(panel.ShowTransmitters(3, nullptr));
    EXPECT_EQ(panel.ShownCount(), 0);
}

TEST_F(PodPanel, TheCoresRefreshShowsTheNewLevelAndIgnoresOtherIndexes) {
    PodMiniwin& panel = OpenWithPod(false);
    pod->At(4).battery = SimulatedPod::Battery::Low;
    // Takes a reading by hand: REMOTE high, select, wait 3 s, read. This stores the new level in
    // the global object, but the button keeps its old glyph until RefreshTxBattery is called for
    // it.
    global->HwRemoteHigh(documents[0]->Data());
    global->HwSelectTx(documents[0]->Data(), 4);
    Services().Clock().Run(3);
    global->HwReadTxStatus(documents[0]->Data(), 4);
    EXPECT_EQ(panel.Battery(4)->ShownGlyph(), UnknownGlyph) << "not yet refreshed";
    // Indexes outside the pod's transmitters are answered with true, like valid ones.
    for (int tx : {-1, 12, 99})
        EXPECT_TRUE(panel.RefreshTxBattery(tx));
    EXPECT_TRUE(panel.RefreshTxBattery(4));
    EXPECT_EQ(panel.Battery(4)->ShownGlyph(), TwoThirdsGlyph);
}

TEST_F(PodPanel, StartWithoutAPodShowsTheBalloonAndStaysStopped) {
    NewDocument();
    UsePod();
    Plan(5, 20, {0});
    ASSERT_TRUE(OpenPanel());
    Click(PodMiniwin::StartStopButtonId);
    EXPECT_FALSE(global->IsRunning());
    EXPECT_EQ(Pod()->StartStopButton().GetWindowText(), L"Start Schedule");
    // The refusal is a balloon and not a message box, so boxes stays empty.
    EXPECT_EQ(BalloonCount(), 1);
    EXPECT_TRUE(boxes.empty());
    // BalloonCount finds balloons by window class, so one left open would be counted by later
    // checks.
    CloseBalloons();
}

TEST_F(PodPanel, TwoPodsAreWarnedAboutOnceAStartAndTheScheduleRuns) {
    DataDocument* first = NewDocument();
    DataDocument* second = NewDocument();
    // Four pods in all, two on each recording unit, yet one start gives a single warning.
    for (DataDocument* document : {first, second}) {
        AttachPod(document, 0);
        AttachPod(document, 1);
    }
    UsePod();
    Plan(5, 20, {0, 1});
    ASSERT_TRUE(OpenPanel());
    // The second round shows that the warning belongs to each start and is not given just once for
    // the panel.
    for (int start = 0; start < 2; ++start) {
        boxes.clear();
        Click(PodMiniwin::StartStopButtonId);
        EXPECT_TRUE(global->IsRunning());
        EXPECT_EQ(boxes,
                  (std::vector<std::string>{
                      "Horolan: More than one JN Horolan Pod is found. \n\nOnly the JN Horolan Pod in the "
                      "lowest numbered input will be used. Please disconnect any additional JN Horolan "
                      "Pods."}));
        Click(PodMiniwin::StartStopButtonId);
        EXPECT_FALSE(global->IsRunning());
    }
}

TEST_F(PodPanel, TheStatusLinesNameTheRotationsTransmitters) {
    OpenWithPod(false);
    // In a rotation of one document the transmitter after Tx 1 is Tx 1 again, so both lines name
    // it.
    Pod()->UpdateStatus(-1, 0, 5, false, false);
    EXPECT_EQ(Text(PodMiniwin::NowLineId), L"Tx 1 starting");
    EXPECT_EQ(Text(PodMiniwin::NextLineId), L"Tx 1");
    EXPECT_TRUE(IsVisible(PodMiniwin::SecondCaptionId));
}

TEST_F(PodPanel, ABatteryClickBeforeAnyRecordingOnlyReleasesTheButton) {
    OpenWithPod(false);
    // Kept from before the click, to show that the pod's selection is not touched.
    const int selected = pod->Selected();
    ClickBattery(2);
    EXPECT_FALSE(TakeTestTimer(Battery(2).GetHandle()));
    EXPECT_FALSE(global->BatteryTest());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(pod->Selected(), selected);
    EXPECT_TRUE(IsPodOwnerFree());
}

TEST_F(PodPanel, ABatteryClickIsRefusedWithoutAPodWhileRunningAndWhenAnotherDocumentHasThePod) {
    OpenWithPod();
    // This document has no pod. It serves as the recorded document in the first case and as the
    // foreign owner of the pod in the last.
    DataDocument* other = NewDocument();
    enum Refusal { NoPod, Running, OtherOwner };
    const char* const busy = "Horolan: Cannot check battery status when the schedule has been started or the "
                             "JN Horolan Pod is busy.";
    const struct {
        Refusal refusal;
        const char* box;
    } cases[] = {
        {NoPod,
         "JN Horolan Pod Not Found: A Kelvomat with a JN Horolan Pod cannot be found.\n\nThe battery test "
         "cannot run."},
        {Running, busy},
        {OtherOwner, busy},
    };
    for (const auto& c : cases) {
        boxes.clear();
        IHostDataDocument* const recorded = global->RecordedDocument();
        if (c.refusal == NoPod)
            global->SetRecordedDocument(other->Data());
        global->SetRunning(c.refusal == Running);
        if (c.refusal == OtherOwner)
            ClaimPodOwner(other->Data());
        ClickBattery(0);
        // The three obstacles are undone whichever one was set, so each round starts without those
        // of the round before.
        ReleasePodOwner(other->Data());
        global->SetRunning(false);
        global->SetRecordedDocument(recorded);
        EXPECT_EQ(boxes, std::vector<std::string>{c.box});
        EXPECT_FALSE(TakeTestTimer(Battery(0).GetHandle()));
        EXPECT_FALSE(global->BatteryTest());
        EXPECT_FALSE(pod->IsRemoteHigh());
    }
}

TEST_F(PodPanel, ATestEndsOnTheFirstTickWithAKnownStatus) {
    OpenWithPod();
    EXPECT_FALSE(pod->IsRemoteHigh()) << "the buttons' set-up set REMOTE low";
    const struct {
        SimulatedPod::Battery battery;
        int glyph;
    } cases[] = {{SimulatedPod::Battery::Good, FullGlyph},
                 {SimulatedPod::Battery::Low, TwoThirdsGlyph},
                 {SimulatedPod::Battery::Critical, LowGlyph}};
    // Each case takes the next transmitter, 2, 3 and 4, so no status from an earlier case can end
    // its test.
    int tx = 2;
    for (const auto& c : cases) {
        pod->At(tx).battery = c.battery;
        // The status is ready after 3 s, so ticks of half a second must end the test by the
        // seventh, at 3.5 s.
        pod->At(tx).readyDelay = 3.0;
        ClickBattery(tx);
        BatteryButton& button = Battery(tx);
        ASSERT_TRUE(TakeTestTimer(button.GetHandle()));
        EXPECT_TRUE(global->BatteryTest());
        EXPECT_TRUE(pod->IsRemoteHigh());
        EXPECT_EQ(pod->Selected(), tx);
        // Together these two checks say that the first document owns the pod: the owner is that
        // document or nobody, and it is not nobody.
        EXPECT_TRUE(IsPodOwnerOrFree(documents[0]->Data()));
        EXPECT_FALSE(IsPodOwnerFree());
        EXPECT_GE(BalloonCount(), 1) << "the test-in-progress balloon";
        CloseBalloons();
        int ticks = 0;
        // The bound of 20 ticks keeps a test that does not end from hanging the program.
        while (button.IsTesting() && ticks < 20) {
            Tick(button);
            ++ticks;
        }
        EXPECT_LE(ticks, 7) << "ended on the tick at 3.5 s or earlier";
        ExpectTestEnded();
        EXPECT_EQ(global->GetTxStatus(tx), c.battery == SimulatedPod::Battery::Good  ? TxBatteryGood
                                           : c.battery == SimulatedPod::Battery::Low ? TxBatteryLow
                                                                                     : TxBatteryCritical);
        EXPECT_EQ(button.ShownGlyph(), c.glyph);
        ++tx;
    }
}

TEST_F(PodPanel, ATestReadsTheBatteryOfATransmitterThatIsOff) {
    OpenWithPod();
    // The control value that switches the transmitter off, where AttachPod wrote the one that
    // switches it on. The battery must still be read, and the transmitter must be off again or
    // still off at the end.
    const BYTE off = 0xFF;
    pod->Write(SimulatedPod::ControlRegister, 1, &off);
    pod->At(3).battery = SimulatedPod::Battery::Low;
    ClickBattery(3);
    ASSERT_TRUE(TakeTestTimer(Battery(3).GetHandle()));
    CloseBalloons();
    Tick(Battery(3), 6);
    EXPECT_FALSE(Battery(3).IsTesting());
    EXPECT_FALSE(pod->IsOn());
    EXPECT_EQ(global->GetTxStatus(3), TxBatteryLow);
    ExpectTestEnded();
}

TEST_F(PodPanel, AStatusThatStaysUnknownIsGivenUpAfterTwoMinutes) {
    OpenWithPod();
    pod->At(5).neverReady = true;
    ClickBattery(5);
    BatteryButton& button = Battery(5);
    ASSERT_TRUE(TakeTestTimer(button.GetHandle()));
    // 240 ticks of 0.5 s make exactly 120 s, which is still within the limit; the next tick, at
    // 120.5 s, gives up.
    Tick(button, 240);
    EXPECT_TRUE(button.IsTesting()) << "120 s are not more than the limit";
    Tick(button);
    EXPECT_FALSE(button.IsTesting());
    ExpectTestEnded();
    // Giving up leaves the status unknown but does stamp a time on it, unlike a battery that was
    // never checked.
    EXPECT_TRUE(global->TxStatusIsUnknown(5));
    EXPECT_GE(global->GetTxStatusTime(5).LocalValue(), 1.0) << "marked valid at the time it was given up";
    EXPECT_EQ(button.ShownGlyph(), UnknownGlyph);
}

TEST_F(PodPanel, AClickOnAnyBatteryStopsTheTestForGood) {
    OpenWithPod();
    const int shown[] = {0, 1};
    Pod()->ShowTransmitters(2, shown);
    BatteryButton& first = Battery(0);
    BatteryButton& second = Battery(1);
    // Without a status to come, the first test cannot end by itself, so its end must come from the
    // second click.
    pod->At(0).neverReady = true;
    Press(first.GetHandle());
    ASSERT_TRUE(TakeTestTimer(first.GetHandle()));
    Tick(first, 2);

    // While a test runs, a click on any battery button acts as a stop, even on a button that is
    // not testing.
    Press(second.GetHandle());
    EXPECT_FALSE(TakeTestTimer(second.GetHandle())) << "the second click stops, it starts nothing";
    EXPECT_FALSE(first.IsTesting()) << "the first button's test is over";
    ExpectTestEnded();

    // A later test is not disturbed by ticks of the first one still on their way.
    Press(second.GetHandle());
    ASSERT_TRUE(TakeTestTimer(second.GetHandle()));
    // 300 ticks are 150 s, past the two-minute limit. If the first button still counted its ticks,
    // it would give up here and end the second button's test through the shared state.
    Tick(first, 300);
    EXPECT_TRUE(global->BatteryTest());
    EXPECT_TRUE(pod->IsRemoteHigh());
    EXPECT_EQ(pod->Selected(), 1);
    EXPECT_TRUE(second.IsTesting());
    Tick(second, 6);
    EXPECT_FALSE(second.IsTesting());
    ExpectTestEnded();
}

TEST_F(PodPanel, ABatteryButtonLeavesThePodAloneWhileAScheduleRuns) {
    OpenWithPod();
    // The panel is closed so that its buttons can be built again below with a schedule running.
    // Their set-up normally sets REMOTE low.
    global->Proxy().ClosePanel(0);
    global->HwSelectTx(documents[0]->Data(), 6);
    // Sets REMOTE high by hand, so that a set-up which touched the pod would show. The temporary
    // array lives until the call returns.
    pod->Write(SimulatedPod::ControlRegister, 1, std::array<BYTE, 1>{0xFC}.data());
    global->SetRunning(true);
    global->SetBatteryTest(true);
    ASSERT_EQ(global->Proxy().CreatePanel(0, MainWindow()), S_OK);
    // Messages from creating the buttons are handled while the schedule still counts as running.
    Pump();
    global->SetRunning(false);
    EXPECT_EQ(pod->Selected(), 6);
    EXPECT_TRUE(pod->IsRemoteHigh());
    EXPECT_TRUE(global->BatteryTest());
    // No button is testing, so nothing else would clear the flag that was set by hand.
    global->SetBatteryTest(false);
}

TEST_F(PodPanel, TheBalloonTellsTheBatteryAndReopensOnlyBeyondAPixel) {
    OpenWithPod(false);
    BatteryButton& button = Battery(0);
    button.ShowStatusBalloon();
    EXPECT_EQ(std::wstring(button.StatusText().c_str()), L"Transmitter (Tx) 1\nBattery status unknown ")
        << "never checked: no time line";
    CloseBalloons();

    // Each distance is from the last point at which the balloon was shown.
    const struct {
        int x, y;
        int balloons;
    } moves[] = {{1, 0, 0}, {2, 0, 1}, {3, 0, 0}, {4, 0, 1}, {4, 2, 1}, {5, 2, 0}};
    for (const auto& move : moves) {
        SendMessageW(button.GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(move.x, move.y));
        EXPECT_EQ(BalloonCount(), move.balloons) << "move to " << move.x << "," << move.y;
        CloseBalloons();
    }

    // The panel was opened without a recorded document, and a battery test needs one.
    global->SetRecordedDocument(documents[0]->Data());
    Press(button.GetHandle());
    ASSERT_TRUE(TakeTestTimer(button.GetHandle()));
    CloseBalloons();
    Tick(button, 6);
    button.ShowStatusBalloon();
    const std::wstring text = button.StatusText().c_str();
    // Compares the start of the text only, since the time of the check follows it.
    EXPECT_EQ(text.rfind(L"Transmitter (Tx) 1\nBattery voltage above 3.3 V \nLast checked at ", 0), 0u)
        << Utf8(text);
    CloseBalloons();
}

TEST_F(PodPanel, SettingsEndsARunningBatteryTest) {
    OpenWithPod();
    // Keeps the test running, so that the click on Settings is what ends it.
    pod->At(0).neverReady = true;
    ClickBattery(0);
    ASSERT_TRUE(TakeTestTimer(Battery(0).GetHandle()));
    CloseBalloons();
    Click(PodMiniwin::SettingsButtonId);
    ExpectTestEnded();
}

TEST_F(PodPanel, ClosingThePanelDuringATestEndsIt) {
    OpenWithPod();
    // The test cannot finish by itself here, so its end must come from the closing panel.
    pod->At(0).neverReady = true;
    ClickBattery(0);
    ASSERT_TRUE(TakeTestTimer(Battery(0).GetHandle()));
    CloseBalloons();
    SendMessageW(PanelWindow(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(Pod());
    ExpectTestEnded();
}

} // namespace

namespace {

// The pod's panel running a schedule over three documents, each with its own pod and transmitter.
class PodSchedule : public PodPanel {
protected:
    PodMiniwin& OpenRotation() {
        for (int i = 0; i < 3; ++i)
            pods.push_back(AttachPod(NewDocument()));
        UsePod();
        ScheduleSettings& record = Plan(60, 600, {0, 1, 2});
        // Transmitter indexes count from 0, so index 5 appears in the status lines as Tx 6.
        const int tx[] = {2, 5, 11};
        for (int i = 0; i < 3; ++i) {
            // Plan has already copied the slots, so the transmitter is written both to the record
            // and to the working slots, before the panel opens and builds its rotation from them.
            record.slots[i].tx = tx[i];
            global->DocSlots()[i].tx = tx[i];
        }
        EXPECT_TRUE(OpenPanel());
        return *Pod();
    }
    // pods[i] sits on the recording unit of documents[i], as both lists grow in the same order.
    std::vector<SimulatedPod*> pods;
};

TEST_F(PodSchedule, ThePanelRunsARotationOfThreeTransmitters) {
    PodMiniwin& panel = OpenRotation();
    for (int tx = 0; tx < PodMiniwin::TransmitterCount; ++tx)
        EXPECT_EQ(panel.IsShown(tx), tx == 2 || tx == 5 || tx == 11) << tx;
    Click(PodMiniwin::StartStopButtonId);
    ASSERT_TRUE(global->IsRunning());
    EXPECT_EQ(panel.StartStopButton().GetWindowText(), L"Stop Schedule");

    // Each pod's selection as it changes to a transmitter, in time order.
    std::vector<int> selected;
    // The documents seen recording, with a new entry only when the document changes, so a
    // recording of many seconds counts once.
    std::vector<size_t> recorded;
    // A value below 0 means no transmitter is selected, so the first real selection counts as a
    // change.
    std::vector<int> last(pods.size(), -1);
    bool named = false;
    // Three recordings of 60 s start within the 200 s, while the next round is due only after 600
    // s, so each transmitter is expected once.
    for (int second = 0; second < 200; ++second) {
        RunSeconds(1);
        for (size_t i = 0; i < pods.size(); ++i) {
            if (documents[i]->Sampling().Active() && (recorded.empty() || recorded.back() != i))
                recorded.push_back(i);
            const int tx = pods[i]->Selected();
            if (tx >= 0 && tx != last[i])
                selected.push_back(tx);
            // Stored even when nothing is selected, so selecting the same transmitter again after
            // a release would add a second entry.
            last[i] = tx;
        }
        // Stays true once seen. Only the start of the line is compared, because the remaining
        // seconds change with each tick.
        named = named || Text(PodMiniwin::NowLineId).rfind(L"Tx 6 recording for ", 0) == 0;
    }
    EXPECT_EQ(selected, (std::vector<int>{2, 5, 11}));
    EXPECT_EQ(recorded, (std::vector<size_t>{0, 1, 2}));
    EXPECT_TRUE(named) << "the now line names the recording transmitter";
    EXPECT_EQ(Text(PodMiniwin::NextLineId).rfind(L"Tx ", 0), 0u) << Utf8(Text(PodMiniwin::NextLineId));

    Click(PodMiniwin::StartStopButtonId);
    EXPECT_FALSE(global->IsRunning());
    EXPECT_EQ(panel.StartStopButton().GetWindowText(), L"Start Schedule");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PodSchedule, ATransmitterThatNeverBecomesReadyLosesOnlyItsRecording) {
    OpenRotation();
    // Index 5 is the transmitter of the second document, so only that document's turn is affected.
    pods[1]->At(5).neverReady = true;
    Click(PodMiniwin::StartStopButtonId);
    ASSERT_TRUE(global->IsRunning());
    std::vector<size_t> recorded;
    // 400 s reach past the third document's turn but not to the next round at 600 s, so a missing
    // second document is not just late.
    for (int second = 0; second < 400; ++second) {
        RunSeconds(1);
        for (size_t i = 0; i < documents.size(); ++i) {
            if (documents[i]->Sampling().Active() && (recorded.empty() || recorded.back() != i))
                recorded.push_back(i);
        }
    }
    // The second document is skipped without a message box, and the schedule goes on to the third.
    EXPECT_EQ(recorded, (std::vector<size_t>{0, 2}));
    EXPECT_TRUE(global->IsRunning());
    EXPECT_TRUE(global->TxStatusIsUnknown(5));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PodSchedule, APodThatStopsAnsweringStopsTheScheduleWithItsMessage) {
    PodMiniwin& panel = OpenRotation();
    Click(PodMiniwin::StartStopButtonId);
    ASSERT_TRUE(global->IsRunning());
    // 20 s is well inside the first recording of 60 s, so the fault strikes while a document is
    // sampling.
    RunSeconds(20);
    ASSERT_TRUE(documents[0]->Sampling().Active());
    // The fault is set on each pod, so it does not matter which one the schedule reads next.
    for (SimulatedPod* pod : pods)
        pod->GetFaults().reads = true;
    // Long enough to take the schedule past the end of the first recording and into the second
    // document's turn.
    RunSeconds(120);
    EXPECT_FALSE(global->IsRunning());
    // Exactly one box: the schedule must stop with the first failure and not report it again on
    // later ticks.
    EXPECT_EQ(boxes,
              (std::vector<std::string>{"Horolan: A JN Horolan Pod cannot be found or is not responding.\n"
                                        "The schedule cannot continue."}));
    EXPECT_EQ(panel.StartStopButton().GetWindowText(), L"Start Schedule");
    EXPECT_FALSE(TimerIsSet());
    for (DataDocument* document : documents)
        EXPECT_FALSE(document->Sampling().Active());
}

} // namespace

namespace {

TEST_F(PodPanel, ASettingsDialogThatNeverOpenedLeavesTheCloseStoppingTheSchedule) {
    OpenWithPod();
    // Kept because PanelWindow gives null once the panel is closed, while IsWindow can still be
    // asked about the old handle.
    HWND window = PanelWindow();
    // Made directly by the host service, so they join neither the documents list nor the
    // schedule's slots through NewDocument; with the first document they make nine.
    for (int i = 0; i < 8; ++i)
        Services().Documents().New();
    // Nine documents are open: the question about closing them is refused, so no dialog opens.
    answerer.Queue(IDNO);
    Click(PodMiniwin::SettingsButtonId);
    ASSERT_EQ(boxes.size(), 1u);
    // The refusal must leave the panel open, with its close still acting as a user's close.
    ASSERT_TRUE(IsWindow(window));

    Click(PodMiniwin::StartStopButtonId);
    ASSERT_TRUE(global->IsRunning());
    // Queued beforehand, because SendMessage returns only after the close has been handled,
    // including any box it shows.
    answerer.Queue(IDOK);
    SendMessageW(window, WM_CLOSE, 0, 0);
    Pump();
    // The close must destroy the window and also stop the schedule and the recording; the refused
    // dialog must not have left the panel in a state where a close spares them.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(global->IsRunning());
    EXPECT_FALSE(documents[0]->Sampling().Active());
}

} // namespace
