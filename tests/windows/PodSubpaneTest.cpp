// The pod's settings subpane as a real window over the global schedule object, the host's documents and
// simulated pods: its rows with their transmitters and battery buttons, and the battery test of the
// selected rows.
#include "controls/BalloonCheckBox.h"
#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "schedule/HwTypeProxyBase.h"
#include "schedule/PodOwner.h"
#include "tests/windows/PodHost.h"
#include "windows/JNHoroPodSubpane.h"

#include <memory>

namespace {

using namespace VexilHorolan;
using Subpane = JNHoroPodSubpane;

// Test fixture that keeps the subpane, its parent window and the simulated pods together. A test
// calls Open once, then acts through Command, SetChecked or Run, which send the window messages a
// user's clicks would cause, and moves time on with Tick. Because Tick advances the virtual clock
// itself, minutes of testing pass without waiting. The tests read results from the controls, from
// the global schedule object and from the pods.
class PodSubpane : public PodHost {
protected:
    ~PodSubpane() override {
        // The subpane goes first, while its parent window still exists. DestroyWindow takes child
        // windows with it, which would pull the window from under a living subpane object.
        subpane.reset();
        if (parentWindow)
            DestroyWindow(parentWindow);
    }
    // Documents with a pod each, the listed rows selected with their transmitters; the first document is
    // the one recorded.
    Subpane& Open(int documentCount, std::vector<std::pair<int, int>> selected) {
        // pods[i] belongs to documents[i], and row i of the subpane stands for the same document.
        for (int i = 0; i < documentCount; ++i)
            pods.push_back(AttachPod(NewDocument()));
        UsePod();
        ScheduleSettings& record = global->CurrentRecord();
        // Every slot is cleared first, so that the rows in use are exactly the ones the test
        // lists.
        for (DocSlot& slot : record.slots)
            slot.used = false;
        for (auto [row, tx] : selected) {
            record.slots[row].used = true;
            record.slots[row].tx = tx;
        }
        global->SetRecordedDocument(documents.empty() ? nullptr : documents[0]->Data());
        parentWindow = CreateWindowExW(0, L"STATIC", L"Settings", WS_POPUP | WS_VISIBLE, 50, 50, 700, 400,
                                       MainWindow(), nullptr, nullptr, nullptr);
        parent = std::make_unique<OWL::TWindow>(parentWindow);
        return Recreate();
    }
    // The subpane made and shown again over the same records, as the settings dialog shows it.
    Subpane& Recreate() {
        // The old subpane is destroyed before the new one is built. The assignment below alone
        // would construct the new one while the old one was still alive.
        subpane.reset();
        subpane = std::make_unique<Subpane>(parent.get(), Subpane::ResourceId, global.get(), global.get(),
                                            &global->Records());
        EXPECT_TRUE(subpane->CreateSubpaneWindow());
        subpane->ShowWindow(SW_SHOW);
        Pump();
        return *subpane;
    }
    HWND Item(int id) const { return GetDlgItem(subpane->GetHandle(), id); }
    bool Shown(int id) const { return IsWindowVisible(Item(id)) != 0; }
    void Command(int id, int code = BN_CLICKED) {
        // SendMessageW returns only after the subpane has handled the command; the Pump after it
        // handles what was posted meanwhile.
        SendMessageW(subpane->GetHandle(), WM_COMMAND, MAKEWPARAM(id, code),
                     reinterpret_cast<LPARAM>(Item(id)));
        Pump();
    }
    void SetChecked(int row, bool checked) {
        // Setting a check by code sends no click notification, so the command that follows tells
        // the subpane about the change.
        subpane->CheckBox(row).SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
        Command(Subpane::CheckBoxId(row));
    }
    // Run: the subpane's timer is taken away so that only Tick drives the test.
    void Run() {
        Command(Subpane::RunTestId);
        KillTimer(subpane->GetHandle(), Subpane::TestTimerId);
    }
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // One tick is half a second on the virtual clock, so Tick(240) stands for two minutes.
            // The clock moves before the message, so the handler already sees the new time.
            Services().Clock().Run(0.5);
            SendMessageW(subpane->GetHandle(), WM_TIMER, Subpane::TestTimerId, 0);
        }
    }
    // Ticks until the test ends, at most limit times; the number of ticks.
    int TickToEnd(int limit = 1000) {
        int ticks = 0;
        // The limit keeps a test that never finishes from hanging the run; the ExpectIdle after it
        // then fails instead.
        while (subpane->IsTesting() && ticks < limit) {
            Tick();
            ++ticks;
        }
        return ticks;
    }
    // The state after any end of a test: nothing is testing, the pod is released and Run is back
    // in place of Stop. It reads pods[0], so at least one document must have been opened with a
    // pod.
    void ExpectIdle() {
        EXPECT_FALSE(subpane->IsTesting());
        EXPECT_FALSE(global->BatteryTest());
        EXPECT_FALSE(pods[0]->IsRemoteHigh());
        EXPECT_TRUE(IsPodOwnerFree());
        EXPECT_TRUE(Shown(Subpane::RunTestId));
        EXPECT_FALSE(Shown(Subpane::StopTestId));
    }
    std::vector<SimulatedPod*> pods;
    HWND parentWindow = nullptr;
    std::unique_ptr<OWL::TWindow> parent;
    std::unique_ptr<Subpane> subpane;
};

TEST_F(PodSubpane, SetUpListsTheRowsWithTheirTransmittersAndBatteries) {
    Subpane& pane = Open(3, {{0, 2}, {2, 11}});
    EXPECT_TRUE(Shown(Subpane::RunTestId));
    EXPECT_FALSE(Shown(Subpane::StopTestId));
    RECT run{}, stop{};
    GetWindowRect(Item(Subpane::RunTestId), &run);
    GetWindowRect(Item(Subpane::StopTestId), &stop);
    EXPECT_TRUE(EqualRect(&run, &stop)) << "Stop lies on Run";
    EXPECT_FALSE(Shown(Subpane::ShowFullPathId));
    EXPECT_EQ(pane.StoreRowsToCurrentRecord(), true);
    EXPECT_TRUE(global->CurrentRecord().txAlwaysActive) << "on by default";

    // Only the left edge comes from dialog units, which MapDialogRect turns into pixels for the
    // dialog's font. The button's size is checked in plain pixels below.
    RECT units{264, 12, 276, 24};
    MapDialogRect(pane.GetHandle(), &units);
    for (int row = 0; row < 3; ++row) {
        OWL::TComboBox& combo = pane.Combo(row);
        EXPECT_TRUE(combo.IsWindowVisible()) << row;
        // Transmitters are counted from 0 in the code and from 1 in the list, so index 11 is the
        // last entry and reads "Tx 12".
        ASSERT_EQ(combo.GetCount(), 12);
        wchar_t text[16] = {};
        combo.GetString(text, 11);
        EXPECT_STREQ(text, L"Tx 12");
        BatteryButton& battery = pane.Battery(row);
        const bool checked = row != 1;
        EXPECT_EQ(battery.IsWindowVisible(), checked) << row;
        EXPECT_EQ(combo.IsWindowEnabled(), checked) << row;
        RECT place = battery.GetWindowRect();
        // Turns the screen rectangle into the subpane's client coordinates, treating the RECT as
        // two points, so that it can be compared with the mapped units.
        MapWindowPoints(nullptr, pane.GetHandle(), reinterpret_cast<POINT*>(&place), 2);
        EXPECT_EQ(place.left, units.left) << row;
        EXPECT_EQ(place.right - place.left, 18);
        EXPECT_EQ(place.bottom - place.top, 25);
    }
    EXPECT_EQ(pane.Combo(0).GetSelIndex(), 2);
    EXPECT_EQ(pane.Battery(0).GetTxIndex(), 2);
    EXPECT_EQ(pane.Battery(2).GetTxIndex(), 11);
    EXPECT_FALSE(pane.Combo(3).IsWindowVisible()) << "an unlisted row";
}

TEST_F(PodSubpane, RowChangesFollowTheChecksAndTheCombos) {
    Subpane& pane = Open(2, {{0, 0}});
    EXPECT_TRUE(IsWindowEnabled(Item(Subpane::RunTestId)));
    SetChecked(0, false);
    EXPECT_FALSE(IsWindowEnabled(Item(Subpane::RunTestId))) << "nothing selected";
    EXPECT_FALSE(pane.Battery(0).IsWindowVisible());
    SetChecked(1, true);
    EXPECT_TRUE(IsWindowEnabled(Item(Subpane::RunTestId)));
    EXPECT_TRUE(pane.Battery(1).IsWindowVisible());
    // Selecting by code sends no CBN_SELCHANGE either, so the notification is sent by hand.
    pane.Combo(1).SetSelIndex(9);
    Command(Subpane::ComboId(1), CBN_SELCHANGE);
    EXPECT_EQ(pane.Battery(1).GetTxIndex(), 9) << "the battery follows the combo at once";

    // An empty selection gives index -1, which must not reach the record as a transmitter number;
    // storing turns it into 0.
    pane.Combo(1).SetSelIndex(-1);
    SendDlgItemMessageW(pane.GetHandle(), Subpane::TxAlwaysActiveId, BM_SETCHECK, BST_UNCHECKED, 0);
    pane.StoreRowsToCurrentRecord();
    const ScheduleSettings& record = global->CurrentRecord();
    EXPECT_FALSE(record.slots[0].used);
    EXPECT_TRUE(record.slots[1].used);
    EXPECT_EQ(record.slots[1].tx, 0) << "no selection is transmitter 0";
    EXPECT_FALSE(record.txAlwaysActive);
}

TEST_F(PodSubpane, TheTestVisitsTheSelectedRowsInOrder) {
    Subpane& pane = Open(4, {{0, 2}, {3, 7}});
    pods[0]->At(7).battery = SimulatedPod::Battery::Low;
    Run();
    EXPECT_TRUE(global->BatteryTest());
    // The whole test runs through the pod of the recorded document, pods[0]. Row 3 belongs to
    // another document, yet its transmitter 7 is set up and selected on this pod too.
    EXPECT_TRUE(pods[0]->IsRemoteHigh());
    EXPECT_FALSE(IsPodOwnerFree());
    EXPECT_FALSE(Shown(Subpane::RunTestId));
    EXPECT_TRUE(Shown(Subpane::StopTestId));
    EXPECT_EQ(pane.TestRow(), 0);
    EXPECT_EQ(pods[0]->Selected(), 2);
    TickToEnd(20);
    EXPECT_EQ(pods[0]->Selected(), -1) << "the test is over and the pod prepared";
    ExpectIdle();
    EXPECT_EQ(global->GetTxStatus(2), TxBatteryGood);
    EXPECT_EQ(global->GetTxStatus(7), TxBatteryLow);
    EXPECT_EQ(pane.Battery(0).ShownGlyph(), 192);
    EXPECT_EQ(pane.Battery(3).ShownGlyph(), 189);
    EXPECT_GE(global->GetTxStatusTime(7).LocalValue(), 1.0);
}

TEST_F(PodSubpane, TheRowsAreTestedOneAfterTheOther) {
    Subpane& pane = Open(4, {{0, 2}, {3, 7}});
    Run();
    // Five ticks are 2.5 seconds, enough for row 0 to finish. The test then goes straight to row
    // 3, because rows 1 and 2 are not selected.
    Tick(5);
    EXPECT_EQ(pane.TestRow(), 3) << "row 0 is done after its transmitter reported";
    EXPECT_EQ(pods[0]->Selected(), 7);
    EXPECT_TRUE(global->BatteryTest());
    TickToEnd(20);
    ExpectIdle();
}

TEST_F(PodSubpane, RunWithoutASelectedRowStartsNothing) {
    Open(2, {});
    // With no row selected the button is disabled. Enabling it shows that the command itself also
    // starts nothing, and does so without a message box.
    EnableWindow(Item(Subpane::RunTestId), TRUE);
    Run();
    ExpectIdle();
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PodSubpane, RunIsRefusedWithoutADocumentWithoutAPodAndWhileRunning) {
    Open(1, {{0, 0}});
    // Without a pod on the test document.
    DataDocument* bare = NewDocument();
    // The recorded document is the one the test uses, so pointing it at a document without a pod
    // brings the refusal, although the first document still has one.
    global->SetRecordedDocument(bare->Data());
    Recreate();
    Run();
    EXPECT_EQ(boxes,
              (std::vector<std::string>{"Horolan: A Kelvomat with a JN Horolan Pod cannot be found.\n\nThe "
                                        "battery test cannot run."}));
    // Emptied between the cases so that each comparison sees only the box of its own refusal.
    boxes.clear();

    global->SetRecordedDocument(documents[0]->Data());
    Recreate();
    // Set only around Run: the document and its pod are fine here, so the running schedule is the
    // sole reason for the refusal.
    global->SetRunning(true);
    Run();
    global->SetRunning(false);
    EXPECT_EQ(boxes,
              (std::vector<std::string>{"Horolan: Cannot check battery status when the schedule has been "
                                        "started or the JN Horolan Pod is busy."}));
    EXPECT_FALSE(global->BatteryTest());

    boxes.clear();
    global->SetRecordedDocument(nullptr);
    Recreate();
    Run();
    EXPECT_TRUE(boxes.empty()) << "no test document: nothing";
    EXPECT_FALSE(global->BatteryTest());
}

TEST_F(PodSubpane, AnUnknownStatusIsGivenUpAfterTwoMinutes) {
    Subpane& pane = Open(1, {{0, 4}});
    pods[0]->At(4).neverReady = true;
    Run();
    // 240 ticks of half a second make exactly 120 seconds, at which the test still waits. The next
    // tick, at 120.5 seconds, gives up; the status stays unknown but still gets a time.
    Tick(240);
    EXPECT_TRUE(pane.IsTesting());
    Tick();
    ExpectIdle();
    EXPECT_TRUE(global->TxStatusIsUnknown(4));
    EXPECT_GE(global->GetTxStatusTime(4).LocalValue(), 1.0);
}

TEST_F(PodSubpane, StopEndsTheTestAtOnce) {
    Open(2, {{0, 1}, {1, 2}});
    // A transmitter that never becomes ready holds the test on row 0, so it is certain to be
    // running when Stop is pressed.
    pods[0]->At(1).neverReady = true;
    Run();
    Tick(3);
    Command(Subpane::StopTestId);
    ExpectIdle();
    // Tick sends the timer message whether or not a test is running, like one still queued when
    // the test stopped.
    Tick(3);
    EXPECT_FALSE(pods[0]->IsRemoteHigh()) << "a late tick does nothing";
}

TEST_F(PodSubpane, ABatteryClickDuringTheRowTestEndsTheWholeTest) {
    Subpane& pane = Open(2, {{0, 1}, {1, 2}});
    pods[0]->At(1).neverReady = true;
    Run();
    Tick(2);
    // The click is on row 1 while row 0 is being tested. It must end the running test and not
    // begin one of its own.
    Press(pane.Battery(1).GetHandle());
    ExpectIdle();
    EXPECT_FALSE(pane.Battery(0).IsTesting());
    EXPECT_FALSE(pane.Battery(1).IsTesting());
}

TEST_F(PodSubpane, ABatteryButtonsOwnTestShowsStopAndItsEndShowsRun) {
    Subpane& pane = Open(1, {{0, 3}});
    Press(pane.Battery(0).GetHandle());
    CloseBalloons();
    ASSERT_TRUE(TakeTestTimer(pane.Battery(0).GetHandle()));
    EXPECT_TRUE(Shown(Subpane::StopTestId));
    EXPECT_FALSE(Shown(Subpane::RunTestId));
    // The qualified name is needed because the fixture's own Tick, which drives the subpane's
    // timer, hides the base class version that drives a single battery button.
    PodHost::Tick(pane.Battery(0), 6);
    ExpectIdle();
}

TEST_F(PodSubpane, ClosingEndsATestAndGivesThePodBack) {
    Subpane& pane = Open(1, {{0, 3}});
    pods[0]->At(3).neverReady = true;
    Run();
    Tick(2);
    // Asking whether the subpane may close has an effect here: it ends the running test as well as
    // answering yes.
    EXPECT_TRUE(pane.CanClose());
    ExpectIdle();
}

TEST_F(PodSubpane, DestroyingTheSubpaneDuringATestGivesThePodBack) {
    Open(1, {{0, 3}});
    pods[0]->At(3).neverReady = true;
    Run();
    Tick(2);
    subpane.reset();
    // ExpectIdle needs a living subpane, so only the schedule object, the pod and its ownership
    // are checked.
    EXPECT_FALSE(global->BatteryTest());
    EXPECT_FALSE(pods[0]->IsRemoteHigh());
    EXPECT_TRUE(IsPodOwnerFree());
}

} // namespace
