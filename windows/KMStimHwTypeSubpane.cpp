/*
 * Moves a baseline flag and voltage between the current record and two controls, and marks a
 * voltage that is out of range. SetupWindow loads the controls first and sets setUp last, so the
 * change notifications of loading pass through EvBaselineChange without effect. After that, a
 * click and an edit both end in EvBaselineChange, and CanClose tests the value again before it
 * writes the record.
 */
#include "windows/KMStimHwTypeSubpane.h"
#include "controls/DialogSettingsWarningDlg.h"
#include "controls/DoubleEdit.h"
#include "controls/ErrorProvider.h"
#include "schedule/ModuleBox.h"
#include "schedule/ModuleResources.h"
#include "utility/FormatStream.h"
#include "windows/TwoStateCheckBox.h"

namespace VexilHorolan {

namespace {

constexpr UINT InvalidVoltageTitle = 134;
constexpr UINT InvalidVoltageText = 135;
constexpr UINT FileNotOpenCaption = 116;
constexpr UINT FileNotOpenMessage = 220;

} // namespace

DEFINE_RESPONSE_TABLE1(KMStimHwTypeSubpane, HwTypeSubpaneBase) = {
    EV_BN_CLICKED(BaselineCheckId, EvBaselineChecked),
    EV_CHILD_NOTIFY(BaselineEditId, EN_CHANGE, EvBaselineChange),
    END_RESPONSE_TABLE,
};

KMStimHwTypeSubpane::KMStimHwTypeSubpane(OWL::TWindow* parent, int resourceId, VexilHoroGlobal* global,
                                         IHoroGlobalSettings* settings, HwTypeRecords* records)
    : HwTypeSubpaneBase(parent, resourceId, nullptr, global, settings, records, HwStim),
      baselineCheck(new TwoStateCheckBox(this, BaselineCheckId)),
      baselineEdit(new DoubleEdit(this, BaselineEditId)),
      baselineMarker(new ZELControls::ErrorProvider(this, BaselineMarkerId)) {}

// The window goes first, while its control objects still exist; the raw pointers are deleted after
// it.
KMStimHwTypeSubpane::~KMStimHwTypeSubpane() {
    Destroy(IDCANCEL);
    delete baselineCheck;
    delete baselineEdit;
    delete baselineMarker;
}

void KMStimHwTypeSubpane::SetupWindow() {
    HwTypeSubpaneBase::SetupWindow();
    LoadRowsFromCurrentRecord();
    baselineEdit->SetRange(MinimumVolts, MaximumVolts);
    // A stored voltage outside 0.001 to 10 opens unmarked; it is marked at the next click or edit,
    // or refused by CanClose.
    baselineMarker->SetError(false, ZEL::String(), ZEL::String());
    setUp = true;
}

bool KMStimHwTypeSubpane::LoadRowsFromCurrentRecord() {
    const ScheduleSettings& record = CurrentRecord();
    baselineCheck->SetChecked(record.baselineEnabled);
    baselineEdit->SetValue(record.baselineVolts);
    // Setting a check box from code sends no click notification, so the handler is called here to
    // enable or disable the edit.
    EvBaselineChecked();
    return true;
}

bool KMStimHwTypeSubpane::StoreRowsToCurrentRecord() {
    ScheduleSettings& record = CurrentRecord();
    record.baselineEnabled = baselineCheck->IsChecked();
    // Read as the edit writes and checks it, with the user's decimal symbol; not a number reads as 0.
    record.baselineVolts = baselineEdit->GetValue();
    return true;
}

void KMStimHwTypeSubpane::EvBaselineChecked() {
    const bool checked = baselineCheck->IsChecked();
    baselineEdit->EnableWindow(checked);
    // This may mark the value of an edit that was just disabled, so the mark is cleared after it,
    // not before.
    EvBaselineChange();
    if (!checked)
        baselineMarker->SetError(false, ZEL::String(), ZEL::String());
}

void KMStimHwTypeSubpane::EvBaselineChange() {
    if (!setUp)
        return;
    baselineMarker->SetError(false, ZEL::String(), ZEL::String());
    if (baselineEdit->IsValid(false))
        return;
    ZEL::OFormatStringStream text(ModuleText(InvalidVoltageText));
    text << MinimumVolts << MaximumVolts;
    baselineMarker->SetError(true, ModuleText(InvalidVoltageTitle), text.str());
}

bool KMStimHwTypeSubpane::CanClose() {
    // An unchecked baseline lets any value through, and it is stored all the same.
    if (baselineCheck->IsChecked() && !baselineEdit->IsValid(false)) {
        ZELControls::DialogSettingsWarningDlg(this).Execute();
        return false;
    }
    // The record is written before the documents are checked, so it keeps the new values even when
    // an unopened document holds the dialog open.
    StoreRowsToCurrentRecord();
    for (const DocSlot& slot : CurrentRecord().slots) {
        if (slot.used && !slot.document) {
            ShowModuleBox(GetHandle(), FileNotOpenCaption, FileNotOpenMessage, MB_OK | MB_ICONERROR);
            return false;
        }
    }
    return TDialog::CanClose();
}

} // namespace VexilHorolan
