/*
 * Fills the document rows from the current record, and refreshes a row's marker and the owner
 * dialog when the row is loaded or changed.
 */
#include "windows/NoneHwTypeSubpane.h"

namespace VexilHorolan {

NoneHwTypeSubpane::NoneHwTypeSubpane(OWL::TWindow* parent, int resourceId, VexilHoroGlobal* global,
                                     IHoroGlobalSettings* settings, HwTypeRecords* records)
    : DocumentRowsSubpane(parent, resourceId, nullptr, global, settings, records, HwNone) {}

void NoneHwTypeSubpane::SetupWindow() {
    DocumentRowsSubpane::SetupWindow();
    MeasureDialogUnits();
    PrepareRows();
    ScheduleSettings& record = CurrentRecord();
    // When the rows cannot be filled, nothing is loaded or marked, but the window still completes
    // its setup.
    if (FillDocumentRows(record.showFp, record.slots)) {
        LoadRowsFromCurrentRecord();
        for (int row = 0; row < ListedRowCount(); ++row) {
            ShowListedRow(row);
            OnDocumentChecked(row);
            SetRowText(row);
        }
    }
    ::ShowWindow(GetDlgItem(ShowFullPathId), SW_HIDE);
    setUp = true;
}

void NoneHwTypeSubpane::OnDocumentChecked(int row) {
    MarkUnopenedRow(row);
    UpdateOwnerDialog();
}

} // namespace VexilHorolan
