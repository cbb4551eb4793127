/*
 * Keeps eight rows of controls in step with the slots of the current record. Loading sets the
 * controls from the record, and CanClose stores them back before it judges them. The row lists
 * themselves (names, paths, views) belong to the base class and are rebuilt by FillDocumentRows,
 * so texts are set again after each rebuild. A derived class supplies OnRowChanged and uses the
 * protected helpers to show, mark and enable rows. PrepareRows has to run before SetRowText, which
 * places a check box by the rectangle measured there.
 */
#include "windows/DocumentRowsSubpane.h"
#include "controls/BalloonCheckBox.h"
#include "controls/ErrorProvider.h"
#include "framework/interfaces/HostDataDocument.h"
#include "schedule/ComRef.h"
#include "schedule/SharedTexts.h"
#include "schedule/VexilHoroGlobal.h"
#include "windows/SettingsDialog.h"
#include "windows/SlotProgress.h"
#include "windows/TwoStateCheckBox.h"

namespace VexilHorolan {

namespace {

// The lines of the no-document marker, in dialog units: below the row of slot i, and above all rows.
constexpr int FirstMarkerLine = 33;
// The line of row 2 is 33 + 18 * 2 = 69 units down.
constexpr int MarkerLineStep = 18;
constexpr int TopMarkerLine = 15;
constexpr int MarkerLeft = 6;

} // namespace

// Row entries: the check box and the Open button of each row.
#define DOCUMENT_ROW_ENTRIES(row)                                                                            \
    OWL_RESPONSE_ENTRY(WM_COMMAND, BN_CLICKED, CheckBoxId(row), (self_.OnRowChanged(row), LRESULT(0))),      \
        OWL_RESPONSE_ENTRY(WM_COMMAND, BN_CLICKED, OpenButtonId(row), (self_.OpenRow(row), LRESULT(0)))

// The table has one line per row, so a change of RowCount needs a change here too, as well as in
// the list of OpenButtonId.
DEFINE_RESPONSE_TABLE1(DocumentRowsSubpane, HwTypeSubpaneBase) = {
    DOCUMENT_ROW_ENTRIES(0),
    DOCUMENT_ROW_ENTRIES(1),
    DOCUMENT_ROW_ENTRIES(2),
    DOCUMENT_ROW_ENTRIES(3),
    DOCUMENT_ROW_ENTRIES(4),
    DOCUMENT_ROW_ENTRIES(5),
    DOCUMENT_ROW_ENTRIES(6),
    DOCUMENT_ROW_ENTRIES(7),
    EV_BN_CLICKED(ShowFullPathId, RelayoutNames),
    EV_BN_CLICKED(OpenAllId, CmOpenAll),
    END_RESPONSE_TABLE,
};

#undef DOCUMENT_ROW_ENTRIES

// Both host events are heard and left alone.
KYR_BEGIN_EVENT_MAP(DocumentRowsSubpane)
KYR_OBSERVER(KYR_KEY(0x80000002), KYRAdaptNone, IgnoreHostEvent)
KYR_OBSERVER(KYR_KEY(0x80000001), KYRAdaptNone, IgnoreHostEvent)
KYR_END_EVENT_MAP()

DocumentRowsSubpane::DocumentRowsSubpane(OWL::TWindow* parent, int resourceId, OWL::TModule* module,
                                         VexilHoroGlobal* global, IHoroGlobalSettings* settings,
                                         HwTypeRecords* records, int hwType)
    : HwTypeSubpaneBase(parent, resourceId, module, global, settings, records, hwType),
      showFullPath(new TwoStateCheckBox(this, ShowFullPathId)),
      noDocumentMarker(new ZELControls::ErrorProvider(this, NoDocumentMarkerId)) {
    // The row objects are plain pointers owned by this subpane; the destructor deletes them.
    for (int row = 0; row < RowCount; ++row) {
        rows[row] = {new ZELControls::TBalloonCheckBox(this, CheckBoxId(row)),
                     new OWL::TButton(this, OpenButtonId(row)),
                     new ZELControls::ErrorProvider(this, MarkerId(row)), RECT{}};
    }
}

DocumentRowsSubpane::~DocumentRowsSubpane() {
    // The window goes first, while the control objects attached to it still exist.
    Destroy(IDCANCEL);
    for (DocumentRow& row : rows) {
        delete row.checkBox;
        delete row.openButton;
        delete row.marker;
    }
    delete showFullPath;
    delete noDocumentMarker;
}

bool DocumentRowsSubpane::ShowFullPathChecked() const {
    return showFullPath->IsChecked();
}

bool DocumentRowsSubpane::Sampling() const {
    return global->IsSampling();
}

bool DocumentRowsSubpane::AnyRowChecked() const {
    for (const DocumentRow& row : rows) {
        if (row.checkBox->GetCheck() == BST_CHECKED)
            return true;
    }
    return false;
}

int DocumentRowsSubpane::RowTextWidth(int row) const {
    // With a base width of 6 pixels, 4 units are 6 pixels and 12 units are 18, so a name of 10
    // characters gets 10 * 6 + 18 = 78 pixels.
    return DisplayName(row).Length() * HorizontalPixels(4) + HorizontalPixels(12);
}

void DocumentRowsSubpane::PrepareRows() {
    const bool sampling = Sampling();
    for (DocumentRow& row : rows) {
        // Measured before SetRowText resizes the box to its text; left, top and height are taken
        // from here at each later layout.
        row.place = row.checkBox->GetWindowRect();
        MapWindowPoints(HWND_DESKTOP, GetHandle(), reinterpret_cast<POINT*>(&row.place), 2);
        row.checkBox->ShowWindow(SW_HIDE);
        row.checkBox->Delay = BalloonDelay;
        row.checkBox->IconId = 0;
        row.openButton->EnableWindow(!sampling);
    }
    ::ShowWindow(GetDlgItem(OpenAllId), SW_HIDE);
}

void DocumentRowsSubpane::ShowListedRow(int row) {
    rows[row].checkBox->ShowWindow(SW_SHOW);
    rows[row].openButton->ShowWindow(SW_HIDE);
    // A row with an open document is finished here. The rest is for a file that is not open, whose
    // box cannot be checked until OpenRow enables it.
    if (RowView(row))
        return;
    rows[row].checkBox->EnableWindow(false);
    rows[row].openButton->ShowWindow(SW_SHOW);
    ::ShowWindow(GetDlgItem(OpenAllId), Sampling() ? SW_HIDE : SW_SHOW);
}

void DocumentRowsSubpane::SetRowText(int row, int width) {
    if (!IsRowListed(row))
        return;
    ZELControls::TBalloonCheckBox& box = *rows[row].checkBox;
    const RECT& place = rows[row].place;
    box.SetWindowText(DisplayName(row).c_str());
    box.MoveWindow(place.left, place.top, width, place.bottom - place.top, true);
    box.BalloonTitle = DisplayName(row).c_str();
    box.BalloonContent = FullPath(row).c_str();
}

void DocumentRowsSubpane::MarkUnopenedRow(int row) {
    ZELControls::ErrorProvider& marker = *rows[row].marker;
    marker.SetError(false, ZEL::String(), ZEL::String());
    if (rows[row].checkBox->GetCheck() == BST_CHECKED && !RowView(row))
        marker.SetError(true, ProductText(), FileNotOpenText());
}

void DocumentRowsSubpane::UpdateOpenAll() {
    // Hidden first, so that each early return below leaves it hidden; the first listed row without
    // a view shows it again.
    HWND openAll = GetDlgItem(OpenAllId);
    ::ShowWindow(openAll, SW_HIDE);
    if (Sampling())
        return;
    for (int row = 0; row < ListedRowCount(); ++row) {
        if (!RowView(row)) {
            ::ShowWindow(openAll, SW_SHOW);
            return;
        }
    }
}

bool DocumentRowsSubpane::UpdateOwnerDialog() {
    const bool usable = !Sampling() && AnyRowChecked();
    // Without an owner dialog the answer is still worked out for the caller.
    if (ownerDialog) {
        ownerDialog->ValidateTimes();
        ownerDialog->EnableCloneAll(usable);
    }
    return usable;
}

void DocumentRowsSubpane::RelayoutNames() {
    // This does more than rename: FillDocumentRows may reorder the record's slots and clear the
    // views of closed documents. When it fails, the check boxes keep their old texts.
    if (!FillDocumentRows(ShowFullPathChecked(), CurrentRecord().slots))
        return;
    for (int row = 0; row < ListedRowCount(); ++row)
        SetRowText(row);
}

bool DocumentRowsSubpane::LoadRowsFromCurrentRecord() {
    const ScheduleSettings& record = CurrentRecord();
    showFullPath->SetChecked(record.showFp);
    // The record must hold at least RowCount slots, here and in StoreRowsToCurrentRecord, since
    // they are indexed without a check.
    for (int row = 0; row < RowCount; ++row) {
        rows[row].checkBox->SetCheck(record.slots[row].used ? BST_CHECKED : BST_UNCHECKED);
        rows[row].openButton->ShowWindow(SW_HIDE);
        rows[row].marker->SetError(false, ZEL::String(), ZEL::String());
        LoadRowControls(row);
    }
    // A second pass, so that an OnRowChanged that looks at all rows, as UpdateOwnerDialog does,
    // finds every check box already loaded.
    for (int row = 0; row < RowCount; ++row)
        OnRowChanged(row);
    return true;
}

bool DocumentRowsSubpane::StoreRowsToCurrentRecord() {
    ScheduleSettings& record = CurrentRecord();
    record.showFp = ShowFullPathChecked();
    for (int row = 0; row < RowCount; ++row) {
        DocSlot& slot = record.slots[row];
        slot.used = rows[row].checkBox->GetCheck() == BST_CHECKED;
        // A row that is no longer listed loses its path, so an old file name does not stay in the
        // record.
        slot.path = IsRowListed(row) ? FullPath(row) : ZEL::String();
        slot.view = RowView(row);
        // CanClose tests this pointer, not the view, to decide whether a selected file is open.
        slot.document = ComRef<IUnknown>::Query<IHostDataDocument>(slot.view).Get();
    }
    return true;
}

void DocumentRowsSubpane::OpenRow(int row) {
    ZEL::String name;
    // When the open fails or the user declines a new document, the row keeps its disabled box and
    // its Open button.
    if (OpenRowDocument(CurrentRecord().slots, row, name, ShowFullPathChecked())) {
        ZELControls::TBalloonCheckBox& box = *rows[row].checkBox;
        box.Check();
        box.ShowWindow(SW_SHOW);
        box.EnableWindow(true);
        rows[row].openButton->ShowWindow(SW_HIDE);
        rows[row].marker->SetError(false, ZEL::String(), ZEL::String());
        ShowOpenedRow(row);
        RelayoutNames();
        // RelayoutNames sets no text when the listing fails, for example with more open documents
        // than rows. This row still gets its own text then, provided it is listed.
        SetRowText(row);
    }
    // Both calls also run after a failed open, so the row's state and Open All are brought up to
    // date either way.
    OnRowChanged(row);
    UpdateOpenAll();
}

void DocumentRowsSubpane::CmOpenAll() {
    // The steps count the eight rows, whatever the number listed.
    SlotProgress progress(L"Open All");
    ::ShowWindow(GetDlgItem(OpenAllId), SW_HIDE);
    // The count is asked for anew on each pass because OpenRow lists the documents again.
    for (int row = 0; row < ListedRowCount(); ++row) {
        if (!RowView(row))
            OpenRow(row);
        // Rows that were already open are stepped too, so the progress follows the row number.
        // When Step answers false the walk ends, and the files opened so far stay open.
        if (!progress.Step(row))
            break;
    }
}

bool DocumentRowsSubpane::CanClose() {
    // The checks below read the slots, not the controls, so the rows are stored first. The record
    // is therefore updated even when closing is refused.
    StoreRowsToCurrentRecord();
    bool ok = true;
    bool selected = false;
    int lastLine = TopMarkerLine;
    const std::vector<DocSlot>& slots = CurrentRecord().slots;
    for (int row = 0; row < RowCount; ++row) {
        const DocSlot& slot = slots[row];
        const int line = FirstMarkerLine + MarkerLineStep * row;
        rows[row].marker->SetError(false, ZEL::String(), ZEL::String());
        const bool holdsFile = HoldsFile(slot);
        // The loop goes on after a failure, so every selected row without an open document gets
        // its marker in one attempt.
        if (slot.used && !slot.document) {
            rows[row].marker->SetError(true, ProductText(), FileNotOpenText());
            ok = false;
        }
        if (slot.used && holdsFile)
            selected = true;
        if (!slot.used && holdsFile)
            lastLine = line;
    }
    if (!selected) {
        noDocumentMarker->SetWindowPos(nullptr, HorizontalPixels(MarkerLeft), VerticalPixels(lastLine), 0, 0,
                                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        noDocumentMarker->SetError(true, DialogProductText(), SelectFileText());
        return false;
    }
    noDocumentMarker->SetError(false, ZEL::String(), ZEL::String());
    // Reached with at least one file selected; a selected row that is not open still refuses
    // through ok.
    return ok && TDialog::CanClose();
}

} // namespace VexilHorolan
