/*
 * Edits the rows of the pod record and tests the batteries of the ticked rows' transmitters one
 * after another. CmRunBatteryTest claims the pod, selects the first ticked row's transmitter and
 * starts a timer; EvTimer polls it until its status is known or time runs out, then goes on to the
 * next ticked row. After the last one, or on a second click, StopBatteryTest and then EndTest put
 * the controls and the pod back. OnRowChanged keeps rowFlags in step with the check boxes, and the
 * test walks those flags.
 */
#include "windows/JNHoroPodSubpane.h"
#include "controls/BalloonCheckBox.h"
#include "owl/Button.h"
#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "owl/WindowEvents.h"
#include "schedule/HwTypeProxyBase.h"
#include "schedule/ModuleBox.h"
#include "schedule/PodOwner.h"
#include "schedule/VexilHoroGlobal.h"
#include "utility/FormatStream.h"
#include "windows/ChildRect.h"

#include <cmath>

namespace VexilHorolan {

namespace {

constexpr int SizeBitmapId = 191;
constexpr UINT NoPodText = 164;
constexpr UINT BusyText = 188;
constexpr UINT MessageCaption = 116;
// Has to match the 500 milliseconds given to SetTimer, because EvTimer measures time by adding
// this at each tick.
constexpr double TickSeconds = 0.5;

} // namespace

// The rows' combo boxes.
#define TRANSMITTER_ROW_ENTRY(row)                                                                           \
    OWL_RESPONSE_ENTRY(WM_COMMAND, CBN_SELCHANGE, ComboId(row), (self_.OnRowChanged(row), LRESULT(0)))
// The battery buttons' clicks, of every id a pod's battery button has.
#define BATTERY_ENTRY(id) EV_BN_CLICKED(id, OnBatteryButtonClicked)

DEFINE_RESPONSE_TABLE1(JNHoroPodSubpane, DocumentRowsSubpane) = {
    TRANSMITTER_ROW_ENTRY(0),
    TRANSMITTER_ROW_ENTRY(1),
    TRANSMITTER_ROW_ENTRY(2),
    TRANSMITTER_ROW_ENTRY(3),
    TRANSMITTER_ROW_ENTRY(4),
    TRANSMITTER_ROW_ENTRY(5),
    TRANSMITTER_ROW_ENTRY(6),
    TRANSMITTER_ROW_ENTRY(7),
    BATTERY_ENTRY(1079),
    BATTERY_ENTRY(1080),
    BATTERY_ENTRY(1081),
    BATTERY_ENTRY(1082),
    BATTERY_ENTRY(1083),
    BATTERY_ENTRY(1084),
    BATTERY_ENTRY(1085),
    BATTERY_ENTRY(1086),
    BATTERY_ENTRY(1087),
    BATTERY_ENTRY(1088),
    BATTERY_ENTRY(1090),
    BATTERY_ENTRY(1091),
    EV_BN_CLICKED(RunTestId, CmRunBatteryTest),
    EV_BN_CLICKED(StopTestId, CmRunBatteryTest),
    EV_WM_TIMER,
    END_RESPONSE_TABLE,
};

#undef BATTERY_ENTRY
#undef TRANSMITTER_ROW_ENTRY

JNHoroPodSubpane::JNHoroPodSubpane(OWL::TWindow* parent, int resourceId, VexilHoroGlobal* global,
                                   IHoroGlobalSettings* settings, HwTypeRecords* records)
    : DocumentRowsSubpane(parent, resourceId, nullptr, global, settings, records, HwPod),
      txAlwaysActive(new OWL::TCheckBox(this, TxAlwaysActiveId)),
      sizeBitmap(std::make_unique<OWL::TBitmap>(*GetModule(), SizeBitmapId)) {
    // The places bind to the template's buttons before the battery buttons of the same ids exist.
    for (int row = 0; row < RowCount; ++row) {
        combos[row] = new OWL::TComboBox(this, ComboId(row));
        placeholders[row] = new OWL::TButton(this, BatteryId(row));
    }
    const int width = sizeBitmap->Width() + 7, height = sizeBitmap->Height() + 6;
    for (int row = 0; row < RowCount; ++row) {
        batteries[row] = new BatteryButton(this, global, BatteryId(row), width, height, ZEL::String(), 0, 0);
        batteries[row]->SetOwnerSubpane(this);
    }
}

JNHoroPodSubpane::~JNHoroPodSubpane() {
    // A test under way is ended while the window and the batteries still exist. With a schedule
    // running the pod is left alone.
    if (testTimer && testDocument && !global->IsRunning()) {
        StopBatteryTest();
        EndTest();
    }
    Destroy(IDCANCEL);
    if (testTimer && GetHandle())
        KillTimer(testTimer);
    testTimer = 0;
    for (int row = 0; row < RowCount; ++row) {
        delete batteries[row];
        delete placeholders[row];
        delete combos[row];
    }
    delete txAlwaysActive;
}

bool JNHoroPodSubpane::EvInitDialog(HWND focus) {
    DocumentRowsSubpane::EvInitDialog(focus);
    // False keeps Windows from giving the default control the focus, whatever the base returned.
    return false;
}

int JNHoroPodSubpane::RowTransmitter(int row) const {
    const int selected = combos[row]->GetSelIndex();
    // No selection, reported as a negative index, counts as transmitter index 0.
    return selected >= 0 && selected < TransmitterCount ? selected : 0;
}

void JNHoroPodSubpane::ShowRunOrStop(bool run) {
    ::ShowWindow(GetDlgItem(RunTestId), run ? SW_SHOW : SW_HIDE);
    ::ShowWindow(GetDlgItem(StopTestId), run ? SW_HIDE : SW_SHOW);
}

void JNHoroPodSubpane::ShowRunButton() {
    ShowRunOrStop(true);
}

void JNHoroPodSubpane::SetupWindow() {
    DocumentRowsSubpane::SetupWindow();
    MeasureDialogUnits();
    for (int row = 0; row < RowCount; ++row) {
        // The template's buttons lend the batteries their place only; the batteries keep their own
        // size.
        const OWL::TRect place = PlaceInParent(*placeholders[row]);
        const OWL::TRect own = batteries[row]->GetWindowRect();
        batteries[row]->MoveWindow(place.left, place.top, own.Width(), own.Height());
        batteries[row]->ShowWindow(SW_HIDE);
        placeholders[row]->ShowWindow(SW_HIDE);
    }
    const OWL::TRect run = ChildRect(GetHandle(), RunTestId);
    ::MoveWindow(GetDlgItem(StopTestId), run.left, run.top, run.Width(), run.Height(), TRUE);
    ShowRunButton();
    PrepareRows();

    ScheduleSettings& record = CurrentRecord();
    // FillDocumentRows may reorder the slots, so the rows are loaded from the record only after it
    // has succeeded.
    if (FillDocumentRows(record.showFp, record.slots)) {
        LoadRowsFromCurrentRecord();
        for (int row = 0; row < ListedRowCount(); ++row) {
            ShowListedRow(row);
            combos[row]->ShowWindow(SW_SHOW);
            if (!RowView(row))
                combos[row]->EnableWindow(false);
            // Setting a selection in code sends no CBN_SELCHANGE, so the handler is called by hand
            // to set the row's flag, battery and transmitter.
            OnRowChanged(row);
            // At set-up a row text is 6 pixels a character, and 3 characters more.
            SetRowText(row, 6 * (DisplayName(row).Length() + 3));
        }
    }
    testDocument = global->RecordedDocument();
    ::ShowWindow(GetDlgItem(ShowFullPathId), SW_HIDE);
    setUp = true;
}

void JNHoroPodSubpane::LoadRowControls(int row) {
    OWL::TComboBox& combo = *combos[row];
    combo.ClearList();
    for (int tx = 1; tx <= TransmitterCount; ++tx) {
        ZEL::OFormatStringStream text(L"Tx %1");
        text << tx;
        combo.AddString(text.str().c_str());
    }
    // The slot holds an index from 0 while the list shows numbers from 1: a tx of 3 selects "Tx
    // 4".
    combo.SetSelIndex(CurrentRecord().slots[row].tx);
    combo.ShowWindow(SW_HIDE);
}

bool JNHoroPodSubpane::LoadRowsFromCurrentRecord() {
    txAlwaysActive->SetCheck(CurrentRecord().txAlwaysActive ? BST_CHECKED : BST_UNCHECKED);
    return DocumentRowsSubpane::LoadRowsFromCurrentRecord();
}

bool JNHoroPodSubpane::StoreRowsToCurrentRecord() {
    DocumentRowsSubpane::StoreRowsToCurrentRecord();
    ScheduleSettings& record = CurrentRecord();
    record.txAlwaysActive = txAlwaysActive->GetCheck() == BST_CHECKED;
    for (int row = 0; row < RowCount; ++row)
        record.slots[row].tx = RowTransmitter(row);
    return true;
}

void JNHoroPodSubpane::ShowOpenedRow(int row) {
    combos[row]->ShowWindow(SW_SHOW);
    combos[row]->EnableWindow(true);
}

void JNHoroPodSubpane::OnRowChanged(int row) {
    const bool checked = CheckBox(row).GetCheck() == BST_CHECKED;
    combos[row]->EnableWindow(checked);
    batteries[row]->ShowWindow(checked ? SW_SHOW : SW_HIDE);
    batteries[row]->SetTxIndex(RowTransmitter(row));
    // The battery test reads these flags and not the check boxes, so a change of a box has to come
    // through here to count.
    rowFlags[row] = checked;
    MarkUnopenedRow(row);
    ::EnableWindow(GetDlgItem(RunTestId), UpdateOwnerDialog());
}

// Returns RowCount when no ticked row is left, which callers must check before indexing. With rows
// 1 and 4 ticked, 0 gives 1, 2 gives 4 and 5 gives 8.
int JNHoroPodSubpane::FlaggedRowFrom(int row) const {
    while (row < RowCount && !rowFlags[row])
        ++row;
    return row;
}

void JNHoroPodSubpane::CmRunBatteryTest() {
    if (!testDocument)
        return;
    if (global->GetHardwareCount(testDocument) < 1) {
        ShowModuleBox(GetHandle(), MessageCaption, NoPodText, MB_OK | MB_ICONERROR);
        return;
    }
    if (global->IsRunning()) {
        ShowModuleBox(GetHandle(), MessageCaption, BusyText, MB_OK | MB_ICONERROR);
        return;
    }
    // Run and Stop share this handler; the global flag tells a click that ends a test from one
    // that starts it.
    if (global->BatteryTest()) {
        StopBatteryTest();
        EndTest();
        return;
    }
    // Without a selected row there is nothing to test.
    const int first = FlaggedRowFrom(0);
    if (first == RowCount)
        return;
    // Claimed before the test drives the pod; each way of ending the test has to release it again.
    ClaimPodOwner(testDocument);
    ShowRunOrStop(false);
    currentRow = first;
    global->HwRemoteHigh(testDocument);
    global->SetBatteryTest(true);
    global->HwSelectTx(testDocument, RowTransmitter(currentRow));
    elapsed = 0.0;
    testTimer = SetTimer(TestTimerId, 500);
}

// Expects StopBatteryTest to have run, since it leaves the timer alone. The pod is released last,
// after the calls that still use it.
void JNHoroPodSubpane::EndTest() {
    global->HwPrepare(testDocument);
    global->HwRemoteLow(testDocument);
    elapsed = 0.0;
    currentRow = 0;
    global->SetBatteryTest(false);
    ShowRunButton();
    ReleasePodOwner(testDocument);
}

void JNHoroPodSubpane::EvTimer(UINT) {
    // A tick that was on its way when the test ended does nothing.
    if (!testDocument || !testTimer || currentRow >= RowCount)
        return;
    const int tx = RowTransmitter(currentRow);
    BatteryButton& battery = *batteries[currentRow];
    global->HwReadTxStatus(testDocument, tx);
    elapsed += TickSeconds;
    battery.ShowLatchedLevel();
    // elapsed goes 0.5, 1.0, 1.5, so the remainder is 0.5 or 0 and RefreshLevel runs here on every
    // second tick, starting with the first.
    if (std::fmod(elapsed, 1.0) > 0.1)
        battery.RefreshLevel();
    // A transmitter whose status stays unknown holds the test until the first tick past the limit;
    // a known status lets it move on at once.
    if (global->TxStatusIsUnknown(tx) && elapsed <= BatteryButton::TestLimitSeconds)
        return;
    battery.RefreshLevel();
    battery.MarkStatusValid();
    elapsed = 0.0;
    currentRow = FlaggedRowFrom(currentRow + 1);
    if (currentRow == RowCount) {
        StopBatteryTest();
        EndTest();
        return;
    }
    global->HwSelectTx(testDocument, RowTransmitter(currentRow));
}

void JNHoroPodSubpane::StopBatteryTest() {
    if (testTimer && GetHandle())
        KillTimer(testTimer);
    // Zero tells EvTimer that no test is on. EndTest sets currentRow back to 0, a valid row, so
    // the row check alone would let a late tick through.
    testTimer = 0;
    global->Proxy().CommitStatuses();
    for (int row = 0; row < RowCount; ++row) {
        if (rowFlags[row])
            batteries[row]->EndBatteryTest();
    }
}

// Goes by the global test flag and not by which button was clicked: while it is set only the Stop
// button is brought up, otherwise the timer, the batteries' tests and the pod are given up.
void JNHoroPodSubpane::OnBatteryButtonClicked() {
    if (global->BatteryTest()) {
        ShowRunOrStop(false);
        return;
    }
    StopBatteryTest();
    ShowRunButton();
    ReleasePodOwner(testDocument);
}

// Ends the test before the base decides, so it stays ended even if the base refuses to close.
// testDocument may be null here, so the hardware calls are guarded; EndTest has no such guard.
bool JNHoroPodSubpane::CanClose() {
    StopBatteryTest();
    if (testDocument) {
        global->HwPrepare(testDocument);
        global->HwRemoteLow(testDocument);
        ReleasePodOwner(testDocument);
    }
    elapsed = 0.0;
    currentRow = 0;
    global->SetBatteryTest(false);
    global->Proxy().CommitStatuses();
    return DocumentRowsSubpane::CanClose();
}

} // namespace VexilHorolan
