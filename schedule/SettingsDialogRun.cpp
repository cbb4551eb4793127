// The settings dialog run of the global object: the hardware found before it, the open files it needs
// closed, and what the user's answer changes.
#include "framework/MessageData.h"
#include "framework/interfaces/KyrDocuments.h"
#include "schedule/HwTypeProxyBase.h"
#include "schedule/JNHoroPodProxy.h"
#include "schedule/ModuleBox.h"
#include "schedule/PanelWindow.h"
#include "schedule/ScheduleWindows.h"
#include "schedule/VexilHoroGlobal.h"

namespace VexilHorolan {

namespace {

constexpr int SettingsDialogResource = 166;
constexpr UINT TooManyCaption = 205;
constexpr UINT TooManyText = 206;
constexpr UINT CancelledText = 242;
constexpr UINT UnreadableText = 219;
constexpr ULONG SettingsChangedMessage = 0x800C004F;

class SettingsChanged : public KYRMessageData {
public:
    SettingsChanged() : KYRMessageData(SettingsChangedMessage) {}
};

} // namespace

// Stops at the first open document that reports hardware; a query that gives false counts as no
// hardware.
bool VexilHoroGlobal::AnySlotHasPod(HwTypeProxyBase& proxy) {
    for (const DocSlot& slot : docSlots) {
        int count = 0;
        if (slot.document && proxy.GetHardwareCount(slot.document, count) && count > 0)
            return true;
    }
    return false;
}

// Moves the kind both ways: any other kind, the stimulator included, becomes the pod when an open
// document has one, and the pod falls back to no hardware when none has. addComments follows the
// switch, and RunSettingsDialog then copies it into every record.
void VexilHoroGlobal::DetectPodBeforeSettings() {
    if (hwKind != HwPod) {
        // While the kind is not the pod, a temporary proxy asks the question; the other branch
        // uses the current hwProxy.
        JNHoroPodProxy probe(this, &hwTypeSettings);
        if (AnySlotHasPod(probe)) {
            SetHwTypeJNPod(hwTypeSettings);
            hwKind = HwPod;
            addComments = true;
        }
    } else if (!AnySlotHasPod(*hwProxy)) {
        SetHwTypeNone(hwTypeSettings);
        hwKind = HwNone;
        addComments = false;
    }
}

// Counts the host's open documents plus the marked slots that have no view yet. With 6 open and 2
// pending the total of 8 fits; with 7 and 2 the user is asked, and anything but Yes ends the run.
bool VexilHoroGlobal::RoomForScheduleFiles() {
    int pending = 0;
    for (const DocSlot& slot : docSlots)
        pending += slot.marked && !slot.view ? 1 : 0;
    LONG open = 0;
    if (documentManager)
        documentManager->GetDocumentCount(&open);
    if (open + pending <= SlotCount)
        return true;
    if (ShowModuleBox(TooManyCaption, TooManyText, MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
        return false;
    ScheduleWindows* windows = InstalledScheduleWindows();
    const HRESULT closed = windows ? windows->CloseAllDocuments() : E_FAIL;
    // Compared with S_OK itself because S_FALSE, the user's cancel, is a success code too and
    // would pass a SUCCEEDED test.
    if (closed == S_OK)
        return true;
    ShowModuleBox(TooManyCaption, closed == S_FALSE ? CancelledText : UnreadableText, MB_OK | MB_ICONERROR);
    return false;
}

void VexilHoroGlobal::RunSettingsDialog() {
    ScheduleWindows* windows = InstalledScheduleWindows();
    if (running || !windows)
        return;
    // Taken before the detection, which can change the kind and addComments, so that a cancelled
    // dialog undoes the detection of both as well.
    const int kindBefore = hwKind;
    const bool commentsBefore = addComments;
    const bool txAlwaysActiveBefore = txAlwaysActive;
    // The negated test also takes a NaN recording time as not yet set.
    if (!scheduleFromFile && !(timing.recordSeconds > 0))
        DetectPodBeforeSettings();
    for (HwTypeSettings& record : hwTypeSettings)
        record.settings.addComments = addComments;
    // Copied after the detection and the spreading of addComments, so neither counts as an edit by
    // the user. kindBefore is older, so a kind changed by the detection does count as a change.
    const HwTypeRecords recordsBefore = hwTypeSettings;
    const bool autosaveBefore = autosave;
    if (!RoomForScheduleFiles())
        return;

    const int answer = windows->RunSettingsDialog(GetMainWindowObject(), SettingsDialogResource, *this,
                                                  &showPanel, &hwKind, &hwTypeSettings);
    if (answer == IDOK) {
        const ScheduleSettings& record = CurrentRecord();
        timing.SetFrom(record);
        addComments = record.addComments;
        RedetectHardware();
        // The method returns at its top when a schedule is running, so a true value here means one
        // started since then; it is stopped before the state is set anew.
        if (running) {
            StopAllDocuments();
            SetState(false, currentTx);
        }
        SetState(running, -1);
        if (!(hwTypeSettings == recordsBefore) || hwKind != kindBefore || autosave != autosaveBefore) {
            if (autosave)
                KYRSendToTarget(*this, SettingsChanged(), 0);
        }
        showPanelBefore = showPanel;
    } else {
        hwKind = kindBefore;
        addComments = commentsBefore;
    }

    // Runs after either answer, because the detection or the dialog may have changed hwKind and a
    // cancel has just put it back.
    if (hwKind == HwPod)
        SetHwTypeJNPod(hwTypeSettings);
    else if (hwKind == HwStim)
        SetHwTypeKMStim(hwTypeSettings);
    else
        SetHwTypeNone(hwTypeSettings);
    // Put back after the calls above, so whatever they did to it does not outlast the dialog run.
    txAlwaysActive = txAlwaysActiveBefore;
    docSlots = CurrentRecord().slots;
    // After an accepted dialog both flags are equal, so showPanel alone decides; after a cancel
    // both have to be true.
    if (timing.recordSeconds > 0)
        UpdateDocumentList(showPanelBefore && showPanel);
    if (HasPanel() && showPanel)
        GetPanel()->ResetStatus();
}

} // namespace VexilHorolan
