// The settings subpane of schedules without hardware: the record's data documents as up to eight rows.
#pragma once

#include "windows/DocumentRowsSubpane.h"

namespace VexilHorolan {

class NoneHwTypeSubpane : public DocumentRowsSubpane {
public:
    static constexpr int ResourceId = 167;

    NoneHwTypeSubpane(OWL::TWindow* parent, int resourceId, VexilHoroGlobal* global,
                      IHoroGlobalSettings* settings, HwTypeRecords* records);

    // Row's check box was clicked, or the rows were loaded: its marker, and the owner dialog's checks.
    void OnDocumentChecked(int row);

protected:
    void SetupWindow() override;
    void OnRowChanged(int row) override { OnDocumentChecked(row); }
};

} // namespace VexilHorolan
