// The settings dialog's exchange between its controls and a schedule record.
#include "controls/IntEdit.h"
#include "controls/TimeUnitsCtrl.h"
#include "owl/DateTimePicker.h"
#include "owl/RadioButton.h"
#include "owl/Static.h"
#include "schedule/VexilHoroGlobal.h"
#include "windows/SettingsDialog.h"
#include "windows/TwoStateCheckBox.h"

#include <cmath>
#include <cwchar>
#include <string>

namespace VexilHorolan {

namespace {

// Moves values between the dialog's controls and a schedule record. TransferToControls fills the
// controls and the cached times from a record, and TransferFromControls goes the other way.
// StoreSettings calls the latter for the current hardware type's record alone; ValidateSettings
// then copies the result to the other types. The times written back come from the cached
// recordTime and intervalTime and not from the controls, so ValidateTimes must have refreshed them
// first.
constexpr double SecondsPerDay = 86400.0;

// A stored time of day with the zone offset of now, as the picker shows it.
void ShowTimeOfDay(OWL::TDateTimePicker& picker, const ZEL::Time& stored) {
    // Only the local value is taken over and the stored offset is dropped, so the clock time shown
    // does not depend on the offset in force when it was stored.
    ZEL::Time time(stored.LocalValue(), 0.0);
    time.SetCurrentZoneOffset();
    SYSTEMTIME fields{};
    time.ToSystemTime(fields);
    picker.SetTime(fields);
}

// The picker's hour and minute as a time of day on the first day, with the zone offset of now.
ZEL::Time PickedTimeOfDay(const OWL::TDateTimePicker& picker) {
    SYSTEMTIME fields{};
    picker.GetTime(fields);
    // The picker's seconds and date are ignored: 08:30 becomes 8 * 3600 + 30 * 60 = 30600.
    ZEL::Time time(fields.wHour * 3600.0 + fields.wMinute * 60.0, 0.0);
    time.SetCurrentZoneOffset();
    return time;
}

} // namespace

int SettingsDialog::DaysValue() const {
    wchar_t text[30] = {};
    ::GetWindowTextW(daysEdit->GetHandle(), text, 30);
    // Text that does not start with a number gives 0, and "7x" gives 7, so callers have to check
    // the range themselves.
    return static_cast<int>(std::wcstol(text, nullptr, 10));
}

void SettingsDialog::ShowDayLabels(int days) {
    // At most one of the two labels is visible; for 0 or a negative count both are hidden.
    dayLabel->ShowWindow(days == 1 ? SW_SHOW : SW_HIDE);
    ::ShowWindow(GetDlgItem(DaysLabelId), days > 1 ? SW_SHOW : SW_HIDE);
}

bool SettingsDialog::LoadOptionChecks() {
    autosaveCheck->SetChecked(CurrentRecord().autosave);
    showPanelCheck->SetChecked(*showPanel);
    TransferToControls(CurrentRecord());
    return true;
}

bool SettingsDialog::TransferToControls(ScheduleSettings& record) {
    autosaveCheck->SetChecked(record.autosave);
    addCommentsCheck->SetChecked(record.addComments);
    forceEndTimeCheck->SetChecked(record.forceEndTime);
    fromCheck->SetChecked(record.useFromTo);

    // Fractions of a second are dropped on the way in, so a stored 90.7 is shown as 90 and meets
    // the whole-seconds rule.
    recordTime = TimeSetting{std::floor(record.recordSeconds), static_cast<int>(record.recordUnit),
                             record.recordTimeAux, record.recordTimeText};
    recordSeconds = recordTime.seconds;
    recordUnits->SetTime(recordTime);
    intervalTime = TimeSetting{std::floor(record.everySeconds), static_cast<int>(record.everyUnit),
                               record.everyTimeAux, record.everyTimeText};
    intervalSeconds = intervalTime.seconds;
    intervalUnits->SetTime(intervalTime);

    EvFromChecked();
    ShowTimeOfDay(*fromPicker, record.fromTime);
    ShowTimeOfDay(*toPicker, record.toTime);

    // Both buttons are set: a schedule set up anew, after a load, finds the other one checked.
    if (record.everyDay) {
        forDaysRadio->Uncheck();
        everyDayRadio->Check();
    } else {
        everyDayRadio->Uncheck();
        forDaysRadio->Check();
    }
    daysEdit->SetText(std::to_wstring(record.forDays).c_str());
    ShowDayLabels(record.forDays);
    if (everyDayRadio->GetCheck() == BST_CHECKED)
        EvEveryDay();
    if (forDaysRadio->GetCheck() == BST_CHECKED)
        EvForDays();

    singleDocumentCheck->SetChecked(record.singleDocumentRecording);
    // Although hidden, the check box carries the record's value, which TransferFromControls reads
    // back from it.
    singleDocumentCheck->ShowWindow(SW_HIDE);
    return true;
}

bool SettingsDialog::TransferFromControls(ScheduleSettings& record, int usedSlots) {
    record.summary = SummaryText();
    record.useFromTo = fromCheck->IsChecked();
    if (record.useFromTo) {
        record.fromTime = PickedTimeOfDay(*fromPicker);
        record.toTime = PickedTimeOfDay(*toPicker);
        // An end at or before the start falls on the next day: 22:00 to 06:00 is 79200 to 21600,
        // and the end becomes 108000. Equal times therefore span a full day.
        if (record.fromTime.LocalValue() >= record.toTime.LocalValue())
            record.toTime += SecondsPerDay;
    }
    record.recordSeconds = recordTime.seconds;
    record.recordUnit = static_cast<unsigned>(recordTime.unit);
    record.recordTimeAux = recordTime.error;
    record.recordTimeText = recordTime.text;
    record.everySeconds = intervalTime.seconds;
    record.everyUnit = static_cast<unsigned>(intervalTime.unit);
    record.everyTimeAux = intervalTime.error;
    record.everyTimeText = intervalTime.text;

    // What the interval leaves after every used slot has recorded once: 600 seconds with two slots
    // of 60 leave 480. A negative rest is stored as 0.
    const double gap = intervalSeconds - usedSlots * recordSeconds;
    record.idleGapSeconds = gap < 0 ? 0.0 : gap;
    // A single slot repeats once per interval; otherwise the step is one recording time.
    record.cycleSeconds = usedSlots == 1 ? intervalSeconds : recordSeconds;

    record.everyDay = everyDayRadio->GetCheck() == BST_CHECKED;
    // An every-day schedule keeps a days value that the stored forms can carry: the disabled field's only
    // when it is a valid count.
    const int days = DaysValue();
    if (!record.everyDay || IsValidDays(days))
        record.forDays = days;
    else
        record.forDays = StoredDays(record);
    record.autosave = autosaveCheck->IsChecked();
    record.addComments = addCommentsCheck->IsChecked();
    record.forceEndTime = forceEndTimeCheck->IsChecked();
    record.singleDocumentRecording = singleDocumentCheck->IsChecked();
    return true;
}

bool SettingsDialog::StoreSettings(HwTypeRecords& target, int usedSlots) {
    global->SetAutosave(autosaveCheck->IsChecked());
    *showPanel = showPanelCheck->IsChecked();
    // An out-of-range hardware type makes at() throw instead of writing past the records.
    TransferFromControls(target.at(static_cast<size_t>(*hwType)).settings, usedSlots);
    return true;
}

} // namespace VexilHorolan
