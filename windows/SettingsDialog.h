// The modal "Horolan Settings" dialog: the schedule's times, days and options over the global object's
// three hardware-type records, edited in place, the current type's subpane, and the Load, Save and
// Clone All commands. Cancel puts the records (keeping their document slots) and the type back; OK keeps
// the dialog open until the settings pass every rule.
#pragma once

#include "controls/DialogBase.h"
#include "controls/TimeSetting.h"
#include "schedule/HwTypeSettings.h"
#include "utility/String.h"
#include "windows/TypedComboBox.h"

#include <windows.h>

#include <memory>

namespace OWL {
class TDateTimePicker;
class TRadioButton;
class TStatic;
class TUpDown;
} // namespace OWL
namespace ZELControls {
class ErrorProvider;
class TBmpTxtButton;
} // namespace ZELControls
namespace ZELTimeUnitCtrl {
class TimeUnitsCtrl;
}
class IntEdit;
class StringEdit;

namespace VexilHorolan {

class TwoStateCheckBox;
class VexilHoroGlobal;

class SettingsDialog : public ZEL::DialogBase {
public:
    static constexpr int ResourceId = 166;
    static constexpr int HwTypeListId = 1111;
    static constexpr int AutosaveId = 1174;
    static constexpr int AutosaveMarkerId = 1183;
    static constexpr int AddCommentsId = 1173;
    static constexpr int ShowPanelId = 1113;
    static constexpr int RecordRuleMarkerId = 1153;
    static constexpr int RecordEditId = 1094;
    static constexpr int RecordUnitsId = 1110;
    static constexpr int RecordEntryMarkerId = 1150;
    static constexpr int EveryRuleMarkerId = 1154;
    static constexpr int EveryEditId = 1096;
    static constexpr int EveryUnitsId = 1109;
    static constexpr int EveryEntryMarkerId = 1151;
    static constexpr int ForceEndTimeId = 1114;
    static constexpr int SingleDocumentId = 1116;
    static constexpr int FromId = 1078;
    static constexpr int FromPickerId = 1139;
    static constexpr int TodayLabelId = 1162;
    static constexpr int ToPickerId = 1140;
    static constexpr int NextDayLabelId = 1161;
    static constexpr int ForDaysId = 1172;
    static constexpr int DaysEditId = 1098;
    static constexpr int DaysUpDownId = 1083;
    static constexpr int DayLabelId = 1178;
    static constexpr int DaysMarkerId = 1155;
    static constexpr int EveryDayId = 1171;
    static constexpr int HiddenTextId = 1097;
    static constexpr int DaysLabelId = 1165;
    static constexpr int SubpanePlaceId = 1177;
    static constexpr int HelpId = 1164;
    static constexpr int CloneAllId = 1167;
    static constexpr int LoadScheduleId = 12;
    static constexpr int SaveScheduleId = 11;

    // Edits *records, *hwType and *showPanel of the global object in place.
    SettingsDialog(OWL::TWindow* parent, int resourceId, VexilHoroGlobal* global, bool* showPanel,
                   int* hwType, HwTypeRecords* records);
    ~SettingsDialog() override;

    bool EvInitDialog(HWND focus) override;
    // OK: the settings pass every rule and are stored.
    bool CanClose() override;

    // What Cancel puts back: the records as the dialog opened with them (keeping their document slots as
    // they are now), the hardware type with its proxy, and the autosave flag. Doing it again changes
    // nothing; a run that ends without OK or Cancel needs it too.
    void RestoreOpeningSettings();

    // For the subpanes.
    void EnableCloneAll(bool enable);
    // The markers and Save Schedule for the controls as they stand.
    void ValidateTimes();

    // The rules again, with the warning dialog when one fails; the settings are stored when they pass.
    // closing: OK, which also saves every autosaved data file once more under its own name.
    bool ValidateSettings(bool closing);
    void CheckAutosave();

    // The schedule text file of the records at path; false when it cannot be created.
    bool WriteScheduleFile(const ZEL::String& path);

    // The number of selected slots among the current record's eight.
    int UsedSlotCount() const;
    bool IsSetUp() const { return setUp; }
    double RecordSeconds() const { return recordSeconds; }
    double IntervalSeconds() const { return intervalSeconds; }
    double WindowSeconds() const { return windowSeconds; }

protected:
    void SetupWindow() override;
    void CleanupWindow() override;

    // Between the controls and a record.
    bool TransferToControls(ScheduleSettings& record);
    bool TransferFromControls(ScheduleSettings& record, int usedSlots);
    bool StoreSettings(HwTypeRecords& records, int usedSlots);
    bool LoadOptionChecks();

private:
    ScheduleSettings& CurrentRecord() const;
    ScheduleSettings& RecordOf(int type) const;
    // The proxy of the type in place of the global object's current one; other types replace nothing.
    bool ReplaceProxy(int type);
    // The one-line summary of the times and the daily window the controls show.
    ZEL::String SummaryText() const;
    // The days edit's number, through a buffer of 30 characters; 0 without leading digits.
    int DaysValue() const;
    // The daily window in whole minutes from the pickers; an end not after the start is the next day.
    int WindowSpanMinutes() const;
    void ShowDayLabels(int days);
    void ShowWarning();
    // The rules of the final check; true when one fails.
    bool RulesFail();
    // Saves each autosaved data file under its own name and takes the names the host gives into every
    // record; false, with Autosave off and a message, when a save fails.
    bool SaveAutosavedDocuments();

    // Handlers.
    void EvHwTypeChange();
    void EvFromChecked();
    void EvTimesChanged();
    void EvEveryChanged();
    void ReadAndCheckTimes();
    void EvEveryDay();
    void EvForDays();
    void EvDaysChanged();
    LRESULT EvDaysDelta();
    void CmCancel();
    void CmHelp();
    void CmCloneAll();
    void CmLoadSchedule();
    void CmSaveSchedule();
    // The refusals and the folder dialog of Clone All; true when a clone was made.
    bool CloneAll();
    // Clones the schedule into folder; true when the clone was completed.
    bool CloneSchedule(const ZEL::String& folder);

    VexilHoroGlobal* global;
    HwTypeRecords* records;
    bool* showPanel;
    int* hwType;
    HwTypeRecords savedRecords;
    int savedHwType;
    // The global object's autosave flag when the dialog opened, which Cancel puts back unless the data
    // files refused autosave meanwhile.
    bool openingAutosave;
    bool autosaveRefused = false;

    // The children, deleted with the dialog after its window is gone (a window does not delete its
    // children). A time unit list owns its edit and the edit its entry marker.
    std::unique_ptr<TypedComboBox<THoroHwType>> hwTypeList;
    std::unique_ptr<ZELControls::ErrorProvider> autosaveMarker;
    std::unique_ptr<TwoStateCheckBox> autosaveCheck;
    std::unique_ptr<StringEdit> hiddenText;
    std::unique_ptr<TwoStateCheckBox> addCommentsCheck;
    std::unique_ptr<TwoStateCheckBox> showPanelCheck;
    std::unique_ptr<TwoStateCheckBox> forceEndTimeCheck;
    std::unique_ptr<TwoStateCheckBox> singleDocumentCheck;
    TimeSetting recordTime;
    TimeSetting intervalTime;
    std::unique_ptr<ZELControls::ErrorProvider> recordRuleMarker;
    std::unique_ptr<ZELControls::ErrorProvider> intervalRuleMarker;
    std::unique_ptr<ZELTimeUnitCtrl::TimeUnitsCtrl> recordUnits;
    std::unique_ptr<ZELTimeUnitCtrl::TimeUnitsCtrl> intervalUnits;
    std::unique_ptr<TwoStateCheckBox> fromCheck;
    std::unique_ptr<OWL::TDateTimePicker> fromPicker;
    std::unique_ptr<OWL::TDateTimePicker> toPicker;
    std::unique_ptr<OWL::TRadioButton> everyDayRadio;
    std::unique_ptr<OWL::TRadioButton> forDaysRadio;
    std::unique_ptr<IntEdit> daysEdit;
    std::unique_ptr<OWL::TUpDown> daysUpDown;
    std::unique_ptr<OWL::TStatic> dayLabel;
    std::unique_ptr<ZELControls::ErrorProvider> daysMarker;
    std::unique_ptr<OWL::TStatic> subpanePlace;
    std::unique_ptr<ZELControls::TBmpTxtButton> helpButton;
    std::unique_ptr<ZELControls::TBmpTxtButton> cloneAllButton;
    std::unique_ptr<ZELControls::TBmpTxtButton> loadButton;
    std::unique_ptr<ZELControls::TBmpTxtButton> saveButton;

    double intervalSeconds = 0;
    double recordSeconds = 0;
    double windowSeconds = 0;
    bool busy = false;
    bool setUp = false;
    bool autosaveBlocked = false;

    DECLARE_RESPONSE_TABLE(SettingsDialog);
};

} // namespace VexilHorolan
