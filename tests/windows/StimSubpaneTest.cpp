// The stimulator subpane as a real window: the baseline voltage between its controls and the record,
// the marker while typing, and the checks before the dialog closes.
#include "controls/DoubleEdit.h"
#include "controls/ErrorProvider.h"
#include "windows/TwoStateCheckBox.h"
#include "tests/controls/ModalSteps.h"
#include "tests/windows/SubpaneHost.h"
#include "windows/KMStimHwTypeSubpane.h"

namespace {

using namespace VexilHorolan;
using Stim = KMStimHwTypeSubpane;

// Each test fills the current record, creates the subpane from it, changes the controls and then
// calls CanClose, which checks the input and writes it back. The results are read from the record,
// the marker and the message boxes.
class StimSubpane : public SubpaneHost {
protected:
    // Selects the stimulator type before any subpane is made, because the proxy in place at that
    // time decides which kind CreateSubpane produces. The base destructor sets the type back to
    // none.
    StimSubpane() {
        global->SetHwKind(HwStim);
        global->SetHwTypeKMStim(global->Records());
    }
    Stim& CreateWith(bool enabled, double volts) {
        // The record is filled before Create because the subpane takes its first values from it.
        // Emptying the slots matters for CanClose, which refuses a used slot that has no open
        // document.
        ScheduleSettings& record = EmptyRecord();
        record.baselineEnabled = enabled;
        record.baselineVolts = volts;
        return Create<Stim>();
    }
    void Type(const wchar_t* text) {
        // Setting the text of an edit control notifies its parent of the change as typing does, so
        // the range check runs without simulated keys.
        SetWindowTextW(Item(Stim::BaselineEditId), text);
        Pump();
    }
    // The invalid-settings warning among this thread's windows; null when it is not open.
    static HWND WarningDialog() {
        HWND found = nullptr;
        // The warning is recognized by the exact text of one of its direct children. The callback
        // captures nothing, as a Windows callback must, and so gets the address of the result
        // through the LPARAM.
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM result) -> BOOL {
                wchar_t text[128] = {};
                for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                    GetWindowTextW(child, text, 128);
                    if (wcscmp(text, L"One or more settings are invalid and need correcting.") == 0) {
                        *reinterpret_cast<HWND*>(result) = window;
                        // Ends the enumeration at the first match; TRUE goes on to the next
                        // window.
                        return FALSE;
                    }
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }
};

TEST_F(StimSubpane, TheRecordsBaselineFillsTheControls) {
    Stim& stim = CreateWith(true, 2.5);
    EXPECT_EQ(stim.BaselineCheck().GetCheck(), UINT(BST_CHECKED));
    EXPECT_EQ(ItemText(Stim::BaselineEditId), L"2.5");
    EXPECT_TRUE(ItemEnabled(Stim::BaselineEditId));
    EXPECT_FALSE(stim.BaselineMarker().IsWindowVisible());

    // From here on ItemText and ItemEnabled refer to this second subpane, as the host keeps only
    // the latest one. An unchecked box still shows the stored voltage, but in a disabled field.
    Stim& unchecked = CreateWith(false, 3.3);
    EXPECT_EQ(unchecked.BaselineCheck().GetCheck(), UINT(BST_UNCHECKED));
    EXPECT_EQ(ItemText(Stim::BaselineEditId), L"3.3");
    EXPECT_FALSE(ItemEnabled(Stim::BaselineEditId));
}

TEST_F(StimSubpane, TheSetUpsOwnChangesLeaveTheMarkerAlone) {
    // 20 V is above the limit of 10 V, yet filling in the record's value shows no marker. Typing
    // 21, just as invalid, does.
    Stim& stim = CreateWith(true, 20);
    EXPECT_EQ(ItemText(Stim::BaselineEditId), L"20");
    EXPECT_FALSE(stim.BaselineMarker().IsWindowVisible());
    Type(L"21");
    EXPECT_TRUE(stim.BaselineMarker().IsWindowVisible());
}

TEST_F(StimSubpane, TypedVoltagesOutsideTheRangeAreMarked) {
    Stim& stim = CreateWith(true, 3.3);
    // Both limits belong to the range: 0.001 and 10 pass, 0.0009 and 10.5 do not. A decimal comma,
    // an empty field and plain words are marked with the same message as a number out of range.
    const struct {
        const wchar_t* text;
        bool valid;
    } cases[] = {{L"0.001", true}, {L"10", true},   {L"4.75", true}, {L"0.0009", false},
                 {L"10.5", false}, {L"3,3", false}, {L"", false},    {L"volts", false}};
    for (const auto& c : cases) {
        Type(c.text);
        EXPECT_EQ(stim.BaselineMarker().IsWindowVisible(), !c.valid) << Utf8(c.text);
        if (!c.valid) {
            EXPECT_EQ(stim.BaselineMarker().GetTitle(), ZEL::String(L"Invalid Baseline Voltage"));
            EXPECT_EQ(stim.BaselineMarker().GetText(),
                      ZEL::String(L"Baseline voltage must be in the range 0.001 V to 10 V."));
        }
    }
}

TEST_F(StimSubpane, UncheckingClearsTheMarkerAndClosingStoresTheTextAsRead) {
    Stim& stim = CreateWith(true, 3.3);
    Type(L"12");
    ASSERT_TRUE(stim.BaselineMarker().IsWindowVisible());
    ClickIn(Stim::BaselineCheckId);
    EXPECT_FALSE(stim.BaselineMarker().IsWindowVisible());
    EXPECT_FALSE(ItemEnabled(Stim::BaselineEditId));
    // With the box unchecked the range is not enforced, so closing succeeds and 12 V is stored
    // although it is above the limit.
    EXPECT_TRUE(stim.CanClose());
    EXPECT_FALSE(global->CurrentRecord().baselineEnabled);
    EXPECT_DOUBLE_EQ(global->CurrentRecord().baselineVolts, 12);
}

TEST_F(StimSubpane, AValidVoltageIsStored) {
    Stim& stim = CreateWith(false, 3.3);
    ClickIn(Stim::BaselineCheckId);
    Type(L"4.75");
    EXPECT_TRUE(stim.CanClose());
    EXPECT_TRUE(global->CurrentRecord().baselineEnabled);
    EXPECT_DOUBLE_EQ(global->CurrentRecord().baselineVolts, 4.75);
}

TEST_F(StimSubpane, ACheckedInvalidVoltageShowsTheWarningAndKeepsTheDialogOpen) {
    Stim& stim = CreateWith(true, 3.3);
    Type(L"0.0001");
    bool warned = false;
    // The step is set up before CanClose because that call does not return while the warning is
    // open. The step runs in the meantime, notes whether the warning was found and dismisses it
    // with IDCANCEL.
    RunSteps({[&] {
        HWND warning = WarningDialog();
        warned = warning != nullptr;
        if (warning)
            PostMessageW(warning, WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_FALSE(stim.CanClose());
    EXPECT_TRUE(warned);
    EXPECT_DOUBLE_EQ(global->CurrentRecord().baselineVolts, 3.3) << "nothing is stored";
}

TEST_F(StimSubpane, ASelectedDocumentThatIsNotOpenKeepsTheDialogOpen) {
    Stim& stim = CreateWith(false, 3.3);
    // Slot 2 is marked as used but has no document, which is enough for CanClose to refuse, even
    // with the baseline switched off.
    global->CurrentRecord().slots[2].used = true;
    EXPECT_FALSE(stim.CanClose());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Horolan: Vexil data file not currently open.");
    DataDocument* document = NewDocument();
    // The record is fetched and the slot marked again after NewDocument, so the second check does
    // not depend on what making the document left there.
    ScheduleSettings& record = global->CurrentRecord();
    record.slots[2].used = true;
    record.slots[2].document = document->Data();
    EXPECT_TRUE(stim.CanClose());
}

} // namespace
