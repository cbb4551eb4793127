// The settings dialog's rules: the markers after every change, the checks of the Autosave option, and
// the final check before the settings are stored.
#include "controls/DialogSettingsWarningDlg.h"
#include "controls/BmpTxtButton.h"
#include "controls/ErrorProvider.h"
#include "controls/IntEdit.h"
#include "controls/StringEdit.h"
#include "controls/TimeUnitsCtrl.h"
#include "framework/interfaces/HostDataDocument.h"
#include "framework/interfaces/KyrDocuments.h"
#include "owl/DateTimePicker.h"
#include "owl/RadioButton.h"
#include "schedule/ComRef.h"
#include "schedule/HwTypeProxyBase.h"
#include "schedule/ModuleBox.h"
#include "schedule/ModuleResources.h"
#include "schedule/SubpaneWindow.h"
#include "schedule/VexilHoroGlobal.h"
#include "utility/FormatStream.h"
#include "utility/StringOutArg.h"
#include "windows/SettingsDialog.h"
#include "windows/TwoStateCheckBox.h"

#include <algorithm>
#include <cmath>

namespace VexilHorolan {

namespace {

// Checks the dialog's values and decides whether they may be stored. ValidateTimes reads the
// times, sets the markers and enables Save; it ends in CheckAutosave, which sets autosaveBlocked.
// RulesFail runs ValidateTimes again and tests the rules on the refreshed members, so a change to
// a time rule usually has to be made in both. ValidateSettings is the gate: it stops on a failed
// rule, saves the autosaved documents when the dialog is closing, then stores the settings and
// copies them to the other hardware types.
constexpr UINT DaysTitle = 139;
constexpr UINT DaysText = 140;
constexpr UINT TooLongTitle = 145;
constexpr UINT TooLongText = 156;
constexpr UINT GlpCaption = 174;
constexpr UINT GlpText = 175;
constexpr UINT TooShortTitle = 192;
constexpr UINT WakeUpText = 193;
constexpr UINT CannotAutosaveTitle = 207;
constexpr UINT CannotAutosaveText = 208;
constexpr UINT InvalidTimeTitle = 211;
constexpr UINT AtLeastSecondsText = 212;
constexpr UINT EveryAtLeastText = 213;
constexpr UINT EveryTooShortText = 227;
constexpr UINT WholeSecondsTitle = 235;
constexpr UINT WholeSecondsText = 221;
constexpr double PodWakeUpSeconds = 30.0;
constexpr int MinimumDays = 1;
constexpr int MaximumDays = 30;
constexpr int MinutesPerDay = 1440;

// The small tolerance absorbs rounding left over from unit conversion: 90 passes and 2.5 does not.
bool IsWhole(double seconds) {
    return std::fabs(seconds - std::floor(seconds)) <= 1e-9;
}

template <class T> ZEL::String Formatted(UINT textId, T value) {
    ZEL::OFormatStringStream text(ModuleText(textId));
    text << value;
    return text.str();
}

ZEL::String Joined(const ZEL::String& first, const ZEL::String& second) {
    ZEL::String text(first);
    text.Append(second);
    return text;
}

// The picker's hour and minute as minutes of the day.
int PickedMinutes(const OWL::TDateTimePicker& picker) {
    SYSTEMTIME fields{};
    picker.GetTime(fields);
    return fields.wHour * 60 + fields.wMinute;
}

// The pair's check, kept as its format-valid flag.
bool CheckPair(ZELTimeUnitCtrl::TimeUnitsCtrl& pair) {
    pair.UpdateFormatValid();
    return pair.Validate().ok;
}

ZEL::String FilePathOf(IKYRDocumentFile& file) {
    ZEL::String path;
    file.GetPathName(ZEL::BstrOut(path));
    return path;
}

ZEL::String Lower(ZEL::String text) {
    text.MakeLower();
    return text;
}

} // namespace

int SettingsDialog::WindowSpanMinutes() const {
    SYSTEMTIME from{}, to{};
    fromPicker->GetTime(from);
    toPicker->GetTime(to);
    const int start = from.wHour * 60 + from.wMinute;
    int end = to.wHour * 60 + to.wMinute;
    // An end at or before the start belongs to the next day: 22:00 to 06:00 is 1320 to 360 + 1440
    // = 1800, a span of 480. Equal times give 1440, so the result lies between 1 and 1440.
    if (to.wHour < from.wHour || (to.wHour == from.wHour && to.wMinute <= from.wMinute))
        end += MinutesPerDay;
    return end - start;
}

void SettingsDialog::ValidateTimes() {
    recordTime = recordUnits->GetTime();
    intervalTime = intervalUnits->GetTime();
    // Called here without using its answer; RulesFail is where a refusal counts.
    if (SubpaneWindow* subpane = global->Proxy().Subpane())
        subpane->CanCloseSubpane();

    const int used = UsedSlotCount();
    const double intervalMinutes = intervalTime.seconds / 60.0;
    // Each slot's share of the interval, but at least one minute. Ten minutes over four slots give
    // 150 seconds; two minutes over four slots would give 30 and are raised to 60.
    windowSeconds = std::max(used > 1 ? intervalMinutes / used : intervalMinutes, 1.0) * 60.0;
    intervalSeconds = intervalTime.seconds;
    recordSeconds = recordTime.seconds;

    ::ShowWindow(GetDlgItem(NextDayLabelId), SW_HIDE);
    // The same condition under which WindowSpanMinutes adds a day, so the label and the computed
    // span agree.
    if (PickedMinutes(*toPicker) <= PickedMinutes(*fromPicker))
        ::ShowWindow(GetDlgItem(NextDayLabelId), SW_SHOW);

    // Both markers are cleared first, and each later SetError on a marker replaces the one before.
    // The whole-seconds checks come last, so their message wins.
    recordRuleMarker->SetError(false, ZEL::String(), ZEL::String());
    intervalRuleMarker->SetError(false, ZEL::String(), ZEL::String());
    bool ok = used > 0;
    // Kept apart from ok, which is also false when no slot is used. It turns false only when one
    // of the next two rules has set a marker, and then the window check below stays quiet.
    bool noRuleFailed = true;
    const bool pod = *hwType == HwPod;

    // Exactly 30 seconds is still too short, which is why the message asks for at least 31.
    if (pod && forceEndTimeCheck->IsChecked() && recordSeconds <= PodWakeUpSeconds) {
        recordRuleMarker->SetError(true, ModuleText(TooShortTitle),
                                   Joined(ModuleText(WakeUpText), Formatted(AtLeastSecondsText, 31)));
        ok = noRuleFailed = false;
    }
    // Three slots of 60 seconds need 180 seconds, or (60 + 30) * 3 = 270 on a pod, where each
    // recording also has to allow for the wake-up time.
    const double minimumInterval = (pod ? recordSeconds + PodWakeUpSeconds : recordSeconds) * used;
    if (intervalSeconds < minimumInterval) {
        intervalRuleMarker->SetError(true, ModuleText(InvalidTimeTitle),
                                     Joined(ModuleText(pod ? WakeUpText : EveryTooShortText),
                                            Formatted(EveryAtLeastText, minimumInterval)));
        ok = noRuleFailed = false;
    }
    // Turns Save off without setting a marker of its own.
    if (intervalSeconds < recordSeconds || recordSeconds * used > intervalSeconds ||
        windowSeconds < recordSeconds)
        ok = false;
    // The span is in minutes, so the recording time is converted: 5400 seconds are 90 minutes and
    // do not fit a window of 60.
    if (fromCheck->IsChecked() && noRuleFailed && WindowSpanMinutes() < recordSeconds / 60.0) {
        recordRuleMarker->SetError(true, ModuleText(TooLongTitle), ModuleText(TooLongText));
        ok = false;
    }
    if (!IsWhole(recordSeconds)) {
        recordRuleMarker->SetError(true, ModuleText(WholeSecondsTitle), ModuleText(WholeSecondsText));
        ok = false;
    }
    if (!IsWhole(intervalSeconds)) {
        intervalRuleMarker->SetError(true, ModuleText(WholeSecondsTitle), ModuleText(WholeSecondsText));
        ok = false;
    }
    saveButton->EnableWindow(ok);
    CheckAutosave();
}

void SettingsDialog::ReadAndCheckTimes() {
    recordTime = recordUnits->GetTime();
    intervalTime = intervalUnits->GetTime();
    // The rules run only when both pairs are well formed. Otherwise the rule markers and the Save
    // button keep their earlier state, although recordTime and intervalTime have already been
    // replaced.
    if (CheckPair(*recordUnits) && CheckPair(*intervalUnits))
        ValidateTimes();
}

void SettingsDialog::EvDaysChanged() {
    // Changes made to the field before the dialog is set up are ignored.
    if (!setUp)
        return;
    daysMarker->SetError(false, ZEL::String(), ZEL::String());
    if (!daysEdit->IsValid(false)) {
        ZEL::OFormatStringStream text(ModuleText(DaysText));
        text << MinimumDays << MaximumDays;
        daysMarker->SetError(true, ModuleText(DaysTitle), text.str());
        return;
    }
    ShowDayLabels(DaysValue());
}

void SettingsDialog::CheckAutosave() {
    autosaveBlocked = false;
    const bool checked = autosaveCheck->IsChecked();
    hiddenText->EnableWindow(checked);
    autosaveMarker->SetError(false, ZEL::String(), ZEL::String());
    if (!checked)
        return;
    // A refusal unchecks the box, so the next call ends at the test above and the message is not
    // repeated. autosaveBlocked stays false, so the refusal alone does not keep the settings from
    // being stored.
    if (!global->NoGlpOrSignedDocument()) {
        autosaveCheck->SetChecked(false);
        global->SetAutosave(false);
        autosaveRefused = true;
        ShowModuleBox(GetHandle(), GlpCaption, GlpText, MB_OK | MB_ICONERROR);
        return;
    }
    // Set again from the check box when the settings are stored.
    global->SetAutosave(false);
    // Here the box stays checked and the settings are blocked instead: RulesFail reports a failure
    // until the documents are saved or the box is cleared.
    if (!global->AllDocumentsSaved(CurrentRecord().slots)) {
        autosaveBlocked = true;
        autosaveMarker->SetError(true, ModuleText(CannotAutosaveTitle), ModuleText(CannotAutosaveText));
    }
}

void SettingsDialog::ShowWarning() {
    ZELControls::DialogSettingsWarningDlg warning(this);
    warning.Execute();
}

bool SettingsDialog::RulesFail() {
    if (SubpaneWindow* subpane = global->Proxy().Subpane(); subpane && !subpane->CanCloseSubpane())
        return true;
    // Must precede the tests below, which read recordSeconds, intervalSeconds, windowSeconds and
    // autosaveBlocked as this call leaves them.
    ValidateTimes();
    const int used = UsedSlotCount();
    const bool pod = *hwType == HwPod;
    const bool forceEnd = forceEndTimeCheck->IsChecked();
    return !CheckPair(*recordUnits) || !CheckPair(*intervalUnits) ||
           (forDaysRadio->GetCheck() == BST_CHECKED && !daysEdit->IsValid(false)) ||
           (fromCheck->IsChecked() && WindowSpanMinutes() < recordSeconds / 60.0) ||
           recordSeconds * used > intervalSeconds || windowSeconds < recordSeconds ||
           !IsWhole(recordTime.seconds) || !IsWhole(intervalTime.seconds) ||
           (pod && forceEnd && recordSeconds <= PodWakeUpSeconds) ||
           (pod && intervalSeconds < (recordSeconds + PodWakeUpSeconds) * used) || autosaveBlocked;
}

bool SettingsDialog::SaveAutosavedDocuments() {
    std::vector<DocSlot>& slots = CurrentRecord().slots;
    for (size_t i = 0; i < slots.size() && i < SlotCount; ++i) {
        if (!slots[i].used)
            continue;
        ComRef<IKYRDocumentFile> file = ComRef<IUnknown>::Query<IKYRDocumentFile>(slots[i].document);
        // A slot whose document cannot tell its file keeps the path it has.
        if (!file)
            continue;
        const ZEL::String name = FilePathOf(*file.Get());
        // Saves only when the host's file is the one the slot names, ignoring case. If the slot
        // names a.dat and the host has b.dat, nothing is saved and the slot takes over b.dat
        // below.
        if (Lower(name) == Lower(slots[i].path) && file->SaveAs(name.c_str(), 1, 1, nullptr) != S_OK) {
            autosaveCheck->SetChecked(false);
            global->SetAutosave(false);
            ShowModuleBox(GetHandle(), CannotAutosaveTitle, CannotAutosaveText, MB_OK | MB_ICONERROR);
            return false;
        }
        // A document without a file name must not wipe the path the slot already has.
        if (name.IsEmpty())
            continue;
        for (HwTypeSettings& record : *records) {
            // The records may hold slot lists of different lengths, so the index is checked for
            // each one.
            if (i < record.settings.slots.size())
                record.settings.slots[i].path = name;
        }
    }
    return true;
}

bool SettingsDialog::ValidateSettings(bool closing) {
    if (RulesFail()) {
        ShowWarning();
        return false;
    }
    // Comes before StoreSettings, so a failed save leaves the controls' values out of the records.
    if (closing && autosaveCheck->IsChecked() && !SaveAutosavedDocuments())
        return false;
    const int used = UsedSlotCount();
    StoreSettings(*records, used);
    *showPanel = true;
    // Copied once after StoreSettings has filled it; every other hardware type then gets the same
    // settings, slots included.
    const ScheduleSettings current = CurrentRecord();
    for (int type = 0; type < static_cast<int>(records->size()); ++type) {
        if (type != *hwType)
            RecordOf(type) = current;
    }
    return DialogBase::CanClose();
}

bool SettingsDialog::CanClose() {
    // Closing is the case that also saves the autosaved documents; the schedule commands pass
    // false.
    return ValidateSettings(true);
}

} // namespace VexilHorolan
