// The settings subpane of the recording unit's stimulator output: whether a baseline voltage is applied,
// and its value. Before the dialog closes it checks the value, and that every selected document of the
// record is open.
#pragma once

#include "windows/HwTypeSubpaneBase.h"

class DoubleEdit;
namespace ZELControls {
class ErrorProvider;
}

namespace VexilHorolan {

class TwoStateCheckBox;

class KMStimHwTypeSubpane : public HwTypeSubpaneBase {
public:
    static constexpr int ResourceId = 168;
    static constexpr int BaselineCheckId = 1079;
    static constexpr int BaselineEditId = 1099;
    static constexpr int BaselineMarkerId = 1154;
    static constexpr double MinimumVolts = 0.001;
    static constexpr double MaximumVolts = 10;

    KMStimHwTypeSubpane(OWL::TWindow* parent, int resourceId, VexilHoroGlobal* global,
                        IHoroGlobalSettings* settings, HwTypeRecords* records);
    ~KMStimHwTypeSubpane() override;

    // The subpane lists no documents.
    void RelayoutNames() override {}
    // False, after the invalid-settings warning, while a checked baseline voltage is not valid; false,
    // after a message box, while a selected document of the record is not open.
    bool CanClose() override;

    // The baseline flag and voltage between the controls and the record.
    bool StoreRowsToCurrentRecord();
    bool LoadRowsFromCurrentRecord();

    void EvBaselineChecked();
    // Marks an invalid voltage once the subpane is set up.
    void EvBaselineChange();

    TwoStateCheckBox& BaselineCheck() const { return *baselineCheck; }
    DoubleEdit& BaselineEdit() const { return *baselineEdit; }
    ZELControls::ErrorProvider& BaselineMarker() const { return *baselineMarker; }

protected:
    void SetupWindow() override;

private:
    TwoStateCheckBox* baselineCheck;
    DoubleEdit* baselineEdit;
    ZELControls::ErrorProvider* baselineMarker;

    DECLARE_RESPONSE_TABLE(KMStimHwTypeSubpane);
};

} // namespace VexilHorolan
