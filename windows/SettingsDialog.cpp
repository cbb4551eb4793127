/*
 * Runs a dialog that edits the schedule records in place and can put them back on Cancel. The
 * constructor builds the child controls from the current record; SetupWindow fills them, has
 * EvHwTypeChange create the subpane, and then copies the records and the type as the state to
 * return to. A change of type stores the controls, copies the settings to the other records, swaps
 * the global proxy and loads the controls again. The flags setUp and busy hold back some handlers
 * while the code itself changes controls. The subpane belongs to the global proxy, so the
 * constructor and the destructor both clear it there.
 */
#include "windows/SettingsDialog.h"
#include "controls/BmpTxtButton.h"
#include "controls/ErrorProvider.h"
#include "controls/IntEdit.h"
#include "controls/STimeEdit.h"
#include "controls/StringEdit.h"
#include "controls/TimeUnitsCtrl.h"
#include "framework/FrameworkAccess.h"
#include "framework/interfaces/KyrApplication.h"
#include "owl/DateTimePicker.h"
#include "owl/RadioButton.h"
#include "owl/Static.h"
#include "owl/UpDown.h"
#include "schedule/HwTypeProxyBase.h"
#include "schedule/ModuleResources.h"
#include "schedule/SubpaneWindow.h"
#include "schedule/VexilHoroGlobal.h"
#include "utility/LocaleInfo.h"
#include "windows/TwoStateCheckBox.h"

#include <commctrl.h>

namespace VexilHorolan {

namespace {

constexpr UINT TextLimit = 255;
constexpr double ShortestTime = 0.999999999;
// In seconds: 7 * 86400, one week.
constexpr double LongestTime = 604800.0;
constexpr int FirstUnit = 2;
constexpr int LastUnit = 6;
constexpr int MinimumDays = 1;
constexpr int MaximumDays = 30;
constexpr int HelpGlyphId = 202;
constexpr UINT HelpTooltip = 238;
constexpr UINT CloneAllTooltip = 239;
constexpr UINT LoadTooltip = 240;
constexpr UINT SaveTooltip = 241;
// Behind the placeholder, without moving, sizing or activating.
constexpr UINT ZOrderOnly = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE;

TimeSetting RecordTimeOf(const ScheduleSettings& record) {
    return TimeSetting{record.recordSeconds, static_cast<int>(record.recordUnit), record.recordTimeAux,
                       record.recordTimeText};
}

TimeSetting IntervalTimeOf(const ScheduleSettings& record) {
    return TimeSetting{record.everySeconds, static_cast<int>(record.everyUnit), record.everyTimeAux,
                       record.everyTimeText};
}

// A time pair: the entry marker, owned by the edit, which the unit list owns.
std::unique_ptr<ZELTimeUnitCtrl::TimeUnitsCtrl> NewTimePair(OWL::TWindow* dialog, int markerId, int editId,
                                                            int unitsId, const TimeSetting& setting) {
    auto marker = std::make_unique<ZELControls::ErrorProvider>(dialog, markerId);
    auto edit = std::make_unique<ZELTimeUnitCtrl::STimeEdit>(dialog, editId, std::move(marker));
    return std::make_unique<ZELTimeUnitCtrl::TimeUnitsCtrl>(
        dialog, unitsId, std::move(edit), setting, ShortestTime, LongestTime, FirstUnit, LastUnit, 0);
}

// The pickers' time of day in the user's clock: HH:mm, or hh:mm tt for the 12-hour clock.
std::wstring PickerFormat() {
    const LocaleInfo& locale = LocaleInfo::Instance();
    std::wstring format = locale.Is24Hour() ? L"HH" : L"hh";
    format += locale.TimeSeparator();
    format += L"mm";
    if (!locale.Is24Hour())
        format += L" tt";
    return format;
}

// A child's rectangle in the dialog's client coordinates.
RECT ChildRect(HWND dialog, HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    // A RECT is passed as two points, its top left and bottom right corners; the null window
    // stands for screen coordinates.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The common-control classes of the template: pickers and the up-down.
void RegisterControlClasses() {
    // The date classes cover the two time pickers, the up-down class the arrows beside the days
    // edit.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_DATE_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
}

void ClearMarker(ZELControls::ErrorProvider& marker) {
    marker.SetError(false, ZEL::String(), ZEL::String());
}

} // namespace

// Several controls share a handler: both pickers and the record time's edit end in EvTimesChanged,
// which waits for setUp, while the interval's edit has EvEveryChanged, which does not. A click on
// Autosave and a change of the hidden text both run CheckAutosave.
DEFINE_RESPONSE_TABLE1(SettingsDialog, ZEL::DialogBase) = {
    EV_CHILD_NOTIFY(SettingsDialog::HwTypeListId, CBN_SELCHANGE, EvHwTypeChange),
    EV_BN_CLICKED(SettingsDialog::AutosaveId, CheckAutosave),
    EV_CHILD_NOTIFY(SettingsDialog::HiddenTextId, EN_CHANGE, CheckAutosave),
    EV_BN_CLICKED(SettingsDialog::FromId, EvFromChecked),
    EV_BN_CLICKED(SettingsDialog::ForceEndTimeId, ValidateTimes),
    EV_NOTIFY(DTN_DATETIMECHANGE, SettingsDialog::FromPickerId, EvTimesChanged),
    EV_NOTIFY(DTN_DATETIMECHANGE, SettingsDialog::ToPickerId, EvTimesChanged),
    EV_NOTIFY(ZELTimeUnitCtrl::STimeEdit::TextChangedCode, SettingsDialog::RecordEditId, EvTimesChanged),
    EV_NOTIFY(ZELTimeUnitCtrl::STimeEdit::TextChangedCode, SettingsDialog::EveryEditId, EvEveryChanged),
    EV_BN_CLICKED(SettingsDialog::EveryDayId, EvEveryDay),
    EV_BN_CLICKED(SettingsDialog::ForDaysId, EvForDays),
    EV_CHILD_NOTIFY(SettingsDialog::DaysEditId, EN_CHANGE, EvDaysChanged),
    EV_NOTIFY(UDN_DELTAPOS, SettingsDialog::DaysUpDownId, EvDaysDelta),
    EV_BN_CLICKED(SettingsDialog::CloneAllId, CmCloneAll),
    EV_BN_CLICKED(SettingsDialog::LoadScheduleId, CmLoadSchedule),
    EV_BN_CLICKED(SettingsDialog::SaveScheduleId, CmSaveSchedule),
    EV_BN_CLICKED(IDCANCEL, CmCancel),
    EV_BN_CLICKED(SettingsDialog::HelpId, CmHelp),
    END_RESPONSE_TABLE,
};

// Members are initialised in the order the class declares them, and this constructor relies on it:
// records and hwType must be set before CurrentRecord() is called, and recordTime and intervalTime
// must be filled before the time pairs take them.
SettingsDialog::SettingsDialog(OWL::TWindow* parent, int resourceId, VexilHoroGlobal* globalObject,
                               bool* showPanelFlag, int* hwTypeValue, HwTypeRecords* recordVector)
    : DialogBase(parent, resourceId), global(globalObject), records(recordVector), showPanel(showPanelFlag),
      hwType(hwTypeValue), savedRecords(*recordVector), savedHwType(*hwTypeValue),
      openingAutosave(globalObject->Autosave()),
      hwTypeList(std::make_unique<TypedComboBox<THoroHwType>>(this, HwTypeListId)),
      autosaveMarker(std::make_unique<ZELControls::ErrorProvider>(this, AutosaveMarkerId)),
      autosaveCheck(std::make_unique<TwoStateCheckBox>(this, AutosaveId)),
      hiddenText(std::make_unique<StringEdit>(this, HiddenTextId, TextLimit)),
      addCommentsCheck(std::make_unique<TwoStateCheckBox>(this, AddCommentsId)),
      showPanelCheck(std::make_unique<TwoStateCheckBox>(this, ShowPanelId)),
      forceEndTimeCheck(std::make_unique<TwoStateCheckBox>(this, ForceEndTimeId)),
      singleDocumentCheck(std::make_unique<TwoStateCheckBox>(this, SingleDocumentId)),
      recordTime(RecordTimeOf(CurrentRecord())), intervalTime(IntervalTimeOf(CurrentRecord())),
      recordRuleMarker(std::make_unique<ZELControls::ErrorProvider>(this, RecordRuleMarkerId)),
      intervalRuleMarker(std::make_unique<ZELControls::ErrorProvider>(this, EveryRuleMarkerId)),
      recordUnits(NewTimePair(this, RecordEntryMarkerId, RecordEditId, RecordUnitsId, recordTime)),
      intervalUnits(NewTimePair(this, EveryEntryMarkerId, EveryEditId, EveryUnitsId, intervalTime)),
      fromCheck(std::make_unique<TwoStateCheckBox>(this, FromId)),
      fromPicker(std::make_unique<OWL::TDateTimePicker>(this, FromPickerId)),
      toPicker(std::make_unique<OWL::TDateTimePicker>(this, ToPickerId)),
      everyDayRadio(std::make_unique<OWL::TRadioButton>(this, EveryDayId)),
      forDaysRadio(std::make_unique<OWL::TRadioButton>(this, ForDaysId)),
      daysEdit(std::make_unique<IntEdit>(this, DaysEditId)),
      daysUpDown(std::make_unique<OWL::TUpDown>(this, DaysUpDownId)),
      dayLabel(std::make_unique<OWL::TStatic>(this, DayLabelId)),
      daysMarker(std::make_unique<ZELControls::ErrorProvider>(this, DaysMarkerId)),
      subpanePlace(std::make_unique<OWL::TStatic>(this, SubpanePlaceId)),
      helpButton(std::make_unique<ZELControls::TBmpTxtButton>(this, HelpId, ZEL::String())),
      cloneAllButton(std::make_unique<ZELControls::TBmpTxtButton>(this, CloneAllId, ZEL::String())),
      loadButton(std::make_unique<ZELControls::TBmpTxtButton>(this, LoadScheduleId, ZEL::String())),
      saveButton(std::make_unique<ZELControls::TBmpTxtButton>(this, SaveScheduleId, ZEL::String())) {
    // Must come before the dialog's window is created: Windows fails to create a dialog whose
    // template names an unregistered control class.
    RegisterControlClasses();
    daysEdit->Attr.Style |= ES_NUMBER;
    // With no subpane left in the proxy, the first EvHwTypeChange does not return early and builds
    // one for this dialog, although the type is unchanged.
    global->Proxy().DeleteSubpane();
}

// The subpane goes first, then the window; the child objects are members and so are deleted after
// this body, when the window is gone.
SettingsDialog::~SettingsDialog() {
    global->Proxy().DeleteSubpane();
    Destroy(IDCANCEL);
}

// Hands out a writable record from a const method, since the dialog holds a pointer to records
// that it does not own.
ScheduleSettings& SettingsDialog::RecordOf(int type) const {
    return records->at(static_cast<size_t>(type)).settings;
}

ScheduleSettings& SettingsDialog::CurrentRecord() const {
    return RecordOf(*hwType);
}

int SettingsDialog::UsedSlotCount() const {
    const std::vector<DocSlot>& slots = CurrentRecord().slots;
    int count = 0;
    // Stops at the shorter of the slot list and SlotCount, so a record with fewer slots is not
    // read past its end.
    for (size_t i = 0; i < slots.size() && i < SlotCount; ++i)
        count += slots[i].used ? 1 : 0;
    return count;
}

bool SettingsDialog::EvInitDialog(HWND focus) {
    DialogBase::EvInitDialog(focus);
    // False as the answer to WM_INITDIALOG keeps Windows from moving the focus to the default
    // control.
    return false;
}

void SettingsDialog::SetupWindow() {
    DialogBase::SetupWindow();
    // The earlier value is put back at the end, so a busy state set by a caller outlasts the
    // setup.
    const bool wasBusy = busy;
    busy = true;

    hwTypeList->ClearList();
    hwTypeList->AddItem(HoroHwNone, L"None");
    hwTypeList->AddItem(HoroHwJNPod, L"JN Horolan Pod");
    // A type without an item in the list, such as HwStim, shows as no selection while *hwType
    // keeps it.
    if (!hwTypeList->SelectValue(static_cast<THoroHwType>(*hwType)))
        hwTypeList->SetSelIndex(-1);

    const std::wstring format = PickerFormat();
    fromPicker->SetFormat(format.c_str());
    toPicker->SetFormat(format.c_str());

    LoadOptionChecks();
    ValidateTimes();
    // Creates the subpane and loads the current record into the controls. The type equals *hwType
    // here, so no settings are copied to the other records and the proxy stays.
    EvHwTypeChange();

    daysEdit->SetRange(MinimumDays, MaximumDays);
    daysUpDown->SetRange(MinimumDays, MaximumDays);
    // Cleared after the ranges are set and the controls filled, so that nothing those steps raised
    // is still showing when the dialog opens.
    ClearMarker(*daysMarker);
    // A data file that was never saved stays marked: OK cannot pass with it.
    if (!autosaveBlocked)
        ClearMarker(*autosaveMarker);

    // Taken again because EvHwTypeChange has already written the controls into the current record;
    // Cancel returns to this state, not to the one the constructor copied.
    savedRecords = *records;
    savedHwType = *hwType;

    // The schedule can be neither loaded nor saved from here during sampling.
    if (global->IsSampling()) {
        loadButton->EnableWindow(false);
        saveButton->EnableWindow(false);
    }

    helpButton->SetGlyphResource(HelpGlyphId);
    helpButton->SetTooltipText(ModuleText(HelpTooltip));
    cloneAllButton->SetTooltipText(ModuleText(CloneAllTooltip));
    loadButton->SetTooltipText(ModuleText(LoadTooltip));
    saveButton->SetTooltipText(ModuleText(SaveTooltip));

    global->SettingsDialogPlacement().Restore(GetHandle());

    if (HWND plural = GetDlgItem(DaysLabelId)) {
        // Puts the plural label exactly over the singular one, so either can stand in the same
        // place. MoveWindow wants a width and a height, hence the differences.
        const RECT place = ChildRect(GetHandle(), dayLabel->GetHandle());
        ::MoveWindow(plural, place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
    }
    showPanelCheck->ShowWindow(SW_HIDE);

    // Set last: until now EvTimesChanged and EvDaysDelta ignored the notifications that filling
    // the controls sends.
    setUp = true;
    busy = wasBusy;
}

void SettingsDialog::CleanupWindow() {
    // Saved before the base class cleans up, while the window handle can still be asked for its
    // place.
    global->SettingsDialogPlacement().Save(GetHandle());
    DialogBase::CleanupWindow();
}

bool SettingsDialog::ReplaceProxy(int type) {
    switch (type) {
    case HwNone:
        global->SetHwTypeNone(*records);
        return true;
    case HwPod:
        global->SetHwTypeJNPod(*records);
        return true;
    case HwStim:
        global->SetHwTypeKMStim(*records);
        return true;
    default:
        return false;
    }
}

void SettingsDialog::EvHwTypeChange() {
    // A type the list does not offer (the stimulator's, from a file) stays while nothing is selected.
    THoroHwType selected = static_cast<THoroHwType>(*hwType);
    hwTypeList->GetSelectedValue(selected);
    const int type = selected;
    // The same type with its subpane in place needs no work. At setup the type is the same too,
    // but the subpane is absent, so the method goes on.
    if (type == *hwType && global->Proxy().Subpane())
        return;
    // The type is used as an index into the records, so one without a record is turned away before
    // anything changes.
    if (type < HwNone || type >= static_cast<int>(records->size()))
        return;

    const RECT place = ChildRect(GetHandle(), subpanePlace->GetHandle());
    // *hwType still names the old type, so what the user entered goes into the record being left
    // before it is copied on.
    TransferFromControls(CurrentRecord(), UsedSlotCount());
    if (type != *hwType) {
        if (SubpaneWindow* subpane = global->Proxy().Subpane()) {
            // The answer is not used: the type changes whatever the subpane says. Its window is
            // destroyed before the proxy deletes the object, and both happen while the old proxy
            // is still the global one.
            subpane->CanCloseSubpane();
            subpane->DestroySubpaneWindow();
            global->Proxy().DeleteSubpane();
        }
        // The other types take over the settings, document slots included: leaving type 0 with
        // three records overwrites records 1 and 2, so the dialog shows the same schedule under
        // the new type.
        const ScheduleSettings left = CurrentRecord();
        for (int other = 0; other < static_cast<int>(records->size()); ++other) {
            if (other != *hwType)
                RecordOf(other) = left;
        }
    }
    forceEndTimeCheck->ShowWindow(SW_HIDE);
    if (type != *hwType)
        ReplaceProxy(type);

    // Fetched only after ReplaceProxy, since a reference taken earlier would be to the proxy just
    // replaced.
    HwTypeProxyBase& proxy = global->Proxy();
    proxy.CreateSubpane(0, GetHandle(), place.left, place.top, place.right, place.bottom,
                        static_cast<IHoroGlobalSettings*>(global));
    SubpaneWindow* subpane = proxy.Subpane();
    // Without a subpane the change of type still goes through; only the steps that need its window
    // are left out.
    if (subpane) {
        ::ShowWindow(subpane->SubpaneHandle(), SW_SHOW);
        subpane->SetOwnerDialog(this);
    }
    *hwType = type;
    if (type == HwPod)
        forceEndTimeCheck->ShowWindow(SW_SHOW);

    // *hwType has changed by now, so this loads the new type's record.
    TransferToControls(CurrentRecord());
    // The Tab key follows the z-order of a dialog's children, so the subpane gets its turn right
    // after the placeholder.
    if (subpane && subpane->SubpaneHandle())
        ::SetWindowPos(subpane->SubpaneHandle(), subpanePlace->GetHandle(), 0, 0, 0, 0, ZOrderOnly);
}

void SettingsDialog::EvFromChecked() {
    const bool enable = fromCheck->IsChecked();
    fromPicker->EnableWindow(enable);
    toPicker->EnableWindow(enable);
    ::EnableWindow(GetDlgItem(TodayLabelId), enable);
    ::EnableWindow(GetDlgItem(NextDayLabelId), enable);
    // Runs after the pickers are switched, so the markers are worked out for the new state of the
    // box.
    ValidateTimes();
}

void SettingsDialog::EvEveryDay() {
    everyDayRadio->Check();
    forDaysRadio->Uncheck();
    daysEdit->EnableWindow(false);
    daysUpDown->EnableWindow(false);
    dayLabel->EnableWindow(false);
    ::EnableWindow(GetDlgItem(DaysLabelId), false);
    // The number of days does not count while every day is chosen, so its marker must not stay on.
    ClearMarker(*daysMarker);
}

void SettingsDialog::EvForDays() {
    everyDayRadio->Uncheck();
    forDaysRadio->Check();
    daysEdit->EnableWindow(true);
    daysUpDown->EnableWindow(true);
    dayLabel->EnableWindow(true);
    ::EnableWindow(GetDlgItem(DaysLabelId), true);
    // Looks again at the number already in the edit, because EvEveryDay cleared its marker without
    // changing the text.
    EvDaysChanged();
}

LRESULT SettingsDialog::EvDaysDelta() {
    // busy keeps a notification that EvDaysChanged may cause from entering here a second time.
    if (setUp && !busy) {
        busy = true;
        EvDaysChanged();
        busy = false;
    }
    // Zero lets the up-down control carry out its step; any other value would cancel it.
    return 0;
}

void SettingsDialog::EvTimesChanged() {
    if (setUp)
        ReadAndCheckTimes();
}

void SettingsDialog::EvEveryChanged() {
    ReadAndCheckTimes();
}

void SettingsDialog::CmHelp() {
    // Without an application object the button does nothing. The two strings are named variables
    // so that they outlive the call that uses their interfaces.
    if (IKYRApplication* application = KYRGetApplication()) {
        const ZEL::String topic(L"Horo_Setup"), context(L"HorolanHelp");
        application->ShowHelp(topic.Interface(), context.Interface());
    }
}

void SettingsDialog::EnableCloneAll(bool enable) {
    cloneAllButton->EnableWindow(enable);
}

void SettingsDialog::CmCancel() {
    DialogBase::CmCancel();
    // Works on the records and the global object and touches no control, so it can follow the base
    // class's cancel.
    RestoreOpeningSettings();
}

void SettingsDialog::RestoreOpeningSettings() {
    // The present slots are moved into the saved copy first, so that restoring it brings back
    // times and options but keeps documents selected since the dialog opened.
    for (size_t type = 0; type < savedRecords.size() && type < records->size(); ++type)
        savedRecords[type].settings.slots = (*records)[type].settings.slots;
    *records = savedRecords;
    // Comes after the records are restored, because the new proxy is set up with them. When the
    // type never changed, or on a second call, the present proxy stays.
    if (*hwType != savedHwType)
        ReplaceProxy(savedHwType);
    *hwType = savedHwType;
    // Once autosave has been refused, the opening flag is not put back, as that could switch it on
    // again.
    if (!autosaveRefused)
        global->SetAutosave(openingAutosave);
}

} // namespace VexilHorolan
