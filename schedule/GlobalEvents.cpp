// The global object's event map, and its reactions to the host's document, file, sampling and
// record-mode events.
#include "framework/EventMap.h"
#include "framework/interfaces/HostEvents.h"
#include "framework/interfaces/KyrFamilies.h"
#include "framework/interfaces/KyrDocuments.h"
#include "schedule/ClassIds.h"
#include "schedule/ComRef.h"
#include "schedule/HwTypeProxyBase.h"
#include "schedule/PanelWindow.h"
#include "schedule/TickRunner.h"
#include "schedule/VexilHoroGlobal.h"
#include "utility/StringOutArg.h"

namespace VexilHorolan {

namespace {

// The sampling-status codes that say the recording hardware cannot sample.
constexpr ULONG CannotSample = 0x800B0004;
constexpr ULONG CannotSampleEither = 0x800B0007;

// The schedule files' extension, claimed whatever its case.
const wchar_t* const ScheduleFileDot = L".";
const wchar_t* const ScheduleFileExtension = L"zelhoro";

} // namespace

// The adapter in each entry must fit its handler's parameters: KYRAdaptThreeWords goes with the
// three words of OnFileOpenEvent, KYRAdaptNone with RedetectHardware, which takes none. Two keys
// share OnDocumentPathEvent, so both kinds of path event update the slots in the same way.
KYR_BEGIN_EVENT_MAP(VexilHoroGlobal)
KYR_OBSERVER(KYR_KEY(HostEvent::DocumentOpened), KYRAdaptTwoWords, OnDocumentOpenedEvent)
KYR_OBSERVER(KYR_KEY(HostEvent::DocumentClosed), KYRAdaptTwoWords, OnDocumentClosedEvent)
KYR_OBSERVER(KYR_KEY(HostEvent::SamplingStatus), KYRAdaptRecord36, OnSamplingStatusEvent)
KYR_OBSERVER(KYR_KEY(HostEvent::FileOpen), KYRAdaptThreeWords, OnFileOpenEvent)
KYR_OBSERVER(KYR_KEY(0x80050000), KYRAdaptTwoWords, OnDocumentPathEvent)
KYR_OBSERVER(KYR_KEY(HostEvent::PathChanged), KYRAdaptTwoWords, OnDocumentPathEvent)
KYR_OBSERVER(KYR_KEY(0x80050002), KYRAdaptFiveWords, OnAutosaveReadyEvent)
KYR_OBSERVER(KYR_ID(KYRHostEventsGUID, HostEvent::HardwareChanged), KYRAdaptNone, RedetectHardware)
KYR_OBSERVER(KYR_ID(KYRHostEventsGUID, 0xE), KYRAdaptTwoWords, OnHardwareEvent)
KYR_OBSERVER(KYR_ID(KYRHostEventsGUID, HostEvent::RecordMode), KYRAdaptBool, OnRecordModeEvent)
KYR_OBSERVER(KYR_ID(KYRHostEventsGUID, 0), KYRAdaptBool, IgnoreEvent)
KYR_OBSERVER(KYR_ID(KYRHostEventsGUID, HostEvent::StopRequest), KYRAdaptDouble, OnStopRequestEvent)
KYR_OBSERVER(KYR_ID(KYRHostEventsGUID, 3), KYRAdaptWordBool, IgnoreHostEvent)
KYR_OBSERVER(KYR_ID(KYRHostEventsGUID, 0x11), KYRAdaptWord, OnIgnoredEvent)
KYR_OBSERVER(KYR_ID(KYRHostEventsGUID, HostEvent::RecordingStarted), KYRAdaptWord, RefreshPanelState)
KYR_OBSERVER(KYR_ID(KYRHostEventsGUID, HostEvent::RecordingStopped), KYRAdaptWord, OnRecordingStopped)
KYR_COMMAND_STATE(KYR_COMMAND_ID(VexilHoroGlobalGUID, 0), QuerySettingsCommand)
KYR_COMMAND(KYR_COMMAND_ID(VexilHoroGlobalGUID, 0), ExecuteSettingsCommand)
KYR_COMMAND_STATE(KYR_COMMAND_ID(VexilHoroGlobalGUID, 1), QueryPanelCommand)
KYR_COMMAND(KYR_COMMAND_ID(VexilHoroGlobalGUID, 1), ExecutePanelCommand)
KYR_MESSAGE(KYR_ID(VexilHoroGlobalGUID, 0), 0xFFFF, OnSettingsDialogMessage)
KYR_MESSAGE(KYR_ID(VexilHoroGlobalGUID, 1), 0xFFFF, OnPanelMessage)
KYR_END_EVENT_MAP()

void VexilHoroGlobal::OnDocumentOpenedEvent(KYREventWord a, KYREventWord b) {
    // Acts only when both words carry the same pointer. While openingRowDocument is set the event
    // is ignored, so that document gets no slot from here.
    if (!openingRowDocument && a == b)
        OnDocumentOpened(0, reinterpret_cast<IUnknown*>(b));
}

// Takes no notice of openingRowDocument: a closing document must give up its slot in any case.
void VexilHoroGlobal::OnDocumentClosedEvent(KYREventWord a, KYREventWord b) {
    if (a == b)
        OnDocumentClosed(0, reinterpret_cast<IUnknown*>(b));
}

void VexilHoroGlobal::OnSamplingStatusEvent(KYRRecord36 record) {
    // The status is the fifth value of the record. The handler only raises a flag for the runner
    // and stops nothing itself; outside a running schedule the codes are ignored.
    const ULONG status = record.values[4];
    if (running && (status == CannotSample || status == CannotSampleEither))
        runner->samplingFailed = true;
}

void VexilHoroGlobal::OnFileOpenEvent(KYREventWord pathValue, KYREventWord second, KYREventWord resultValue) {
    auto* result = reinterpret_cast<HRESULT*>(resultValue);
    const auto* pathText = reinterpret_cast<const wchar_t*>(pathValue);
    // The result pointer is the only way to claim the file, so without it nothing is opened.
    if (!result)
        return;
    // Gives ".zelhoro", eight characters with the dot.
    ZEL::String extension(ScheduleFileDot);
    extension.Append(ScheduleFileExtension);
    *result = E_FAIL;
    // A null path becomes an empty string, which the length test below turns away.
    const ZEL::String path(pathText ? pathText : L"");
    // At least one character must stand before the dot: "a.zelhoro" has nine characters and goes
    // on, while ".zelhoro" alone has eight and is refused. The test also keeps the start position
    // for Mid above zero.
    if (path.Length() <= extension.Length())
        return;
    ZEL::String ending = path.Mid(path.Length() - extension.Length());
    // Both sides are put in lower case, so "A.ZELHORO" matches as well.
    ending.MakeLower();
    extension.MakeLower();
    if (!(ending == extension))
        return;
    // Claimed, whether or not the file can then be read: the host must not take it for a data file.
    *result = S_OK;
    OpenScheduleFile(path, second);
}

// Finds the slot by its view pointer and refreshes the path there and in the records. An object
// that has no slot changes nothing.
void VexilHoroGlobal::OnDocumentPathEvent(KYREventWord, KYREventWord object) {
    auto* view = reinterpret_cast<IHostDocumentView*>(object);
    for (int index = 0; index < SlotCount; ++index) {
        DocSlot& slot = docSlots[index];
        if (!view || slot.view != view)
            continue;
        ZEL::String path;
        if (ComRef<IKYRDocumentFile> file =
                ComRef<IUnknown>::Query<IKYRDocumentFile>(reinterpret_cast<IUnknown*>(object)))
            file->GetPathName(ZEL::BstrOut(path));
        // A document that gives no file path keeps the text it had, which may be the title that
        // PathOrTitle chose on opening.
        if (!path.IsEmpty())
            slot.path = path;
        // Only the path is written, at the same index, so the other fields of the records' slots
        // stay as they are. This relies on each record holding SlotCount slots, as
        // CopySlotsToRecords leaves them.
        for (HwTypeSettings& record : hwTypeSettings)
            record.settings.slots[index].path = slot.path;
        return;
    }
}

void VexilHoroGlobal::OnAutosaveReadyEvent(KYREventWord, KYREventWord, KYREventWord, KYREventWord,
                                           KYREventWord) {
    // Start, Stop and Restart set this as well, so a schedule that is started or stopped does not
    // have to wait for the event.
    autosaveReady = true;
}

void VexilHoroGlobal::OnHardwareEvent(KYREventWord, KYREventWord) {
    RedetectHardware();
}

void VexilHoroGlobal::OnRecordModeEvent(BYTE recording) {
    // Stored even when no schedule runs, because OnRecordingStopped reads it later. A zero byte
    // means that the host does not record.
    monitorMode = recording == 0;
    if (!running || !monitorMode || !HasPanel())
        return;
    // Stopped before the check, so the schedule no longer runs while the user reads the message.
    Stop(0);
    // Tells the user why: with nothing else wrong, Monitor mode.
    ValidateSchedule(timing.recordSeconds);
}

// The number that comes with the event is not used. Without a running schedule and an open panel
// the request has no effect.
void VexilHoroGlobal::OnStopRequestEvent(double) {
    if (!running || !HasPanel())
        return;
    Stop(0);
    if (PanelWindow* panel = GetPanel())
        panel->Redraw();
}

} // namespace VexilHorolan
