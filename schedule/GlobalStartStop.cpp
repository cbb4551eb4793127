// Starting and stopping the schedule, and keeping the documents and the panel in step with it.
#include "framework/interfaces/KyrCommands.h"
#include "framework/interfaces/KyrDocuments.h"
#include "framework/interfaces/KyrFamilies.h"
#include "framework/FrameworkAccess.h"
#include "schedule/ClassIds.h"
#include "schedule/HostDevice.h"
#include "schedule/HwTypeProxyBase.h"
#include "schedule/IVexilHoroDoc.h"
#include "schedule/ModuleBox.h"
#include "schedule/PanelWindow.h"
#include "schedule/TickRunner.h"
#include "schedule/VexilHoroGlobal.h"

#include <cmath>

namespace VexilHorolan {

namespace {

constexpr UINT StartCaption = 125;
constexpr UINT StartPassedText = 126;
constexpr UINT WindowOverText = 226;
constexpr double SecondsPerDay = 86400.0;
// The host commands that carry this flag while a schedule runs.
constexpr ULONG RunningFlag = 0x8000;
constexpr ULONG FixedHostCommand = 0x80150012;

VARIANT_BOOL AsVariantBool(bool value) {
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

// Null when any step on the way is missing: the recording hardware, its sampling setup or the
// trigger itself.
ComRef<IHostTrigger> TriggerOf(IHostDataDocument* document) {
    ComRef<IHostTrigger> trigger;
    ComRef<IHostRecordingHardware> hardware = RecordingHardwareOf(document);
    ComRef<IHostSamplingSetup> setup;
    if (hardware && SUCCEEDED(hardware->GetSamplingSetup(setup.Out())) && setup)
        setup->GetTrigger(trigger.Out());
    return trigger;
}

} // namespace

// Calls visit for each open document until it returns false. The result tells only whether the
// list could be obtained, so an early end by the visitor still gives true. The visitor gets null
// for a document without this module's extension and must check for it.
template <class Visit> bool VexilHoroGlobal::VisitExtensionDocuments(Visit visit) {
    if (!documentManager)
        return false;
    ComRef<IKYREnumDocuments> documents;
    if (FAILED(documentManager->EnumDocuments(documents.Out())) || !documents)
        return false;
    const ULONG key = MsgIdClass<&DocumentCLSID, 0>::Get();
    for (;;) {
        ComRef<IHostDocumentView> view;
        ULONG fetched = 0;
        if (documents->Next(1, view.Out(), &fetched) != S_OK || !view)
            return true;
        ComRef<IUnknown> extension;
        view->GetExtension(key, 0, extension.Out());
        ComRef<IVexilHoroDoc> document = extension.As<IVexilHoroDoc>();
        if (!visit(document.Get()))
            return true;
    }
}

HRESULT VexilHoroGlobal::StartSchedule(bool start) {
    return StartOrStop(start, false);
}

// Winds down a running schedule, resets the shared state and, for a start, loads the live timing
// and slots from the current record. Changes made only to the live copies are therefore
// overwritten.
HRESULT VexilHoroGlobal::StartOrStop(bool start, bool restart) {
    if (running) {
        // The transmitter goes off first, then each used document's hardware is attached and set
        // low. The first failure ends the loop, as FailureStop has then done the rest.
        bool switchedOff = HwTxOffAndWait(recordedDocument, false);
        for (const DocSlot& slot : docSlots) {
            if (!switchedOff)
                break;
            if (slot.used && slot.document)
                switchedOff = HwPrepare(slot.document) && HwRemoteLow(slot.document);
        }
        // A failure has stopped the schedule and said so; it stays stopped.
        if (!switchedOff)
            return S_OK;
        // Tells OnRecordingStopped that recordings ending during this call were ended by the
        // schedule itself and need no follow-up.
        stopping_ = true;
        StopAllDocuments();
        stopping_ = false;
        if (HasPanel())
            GetPanel()->ResetStatus();
    }
    timing.recordingNow = false;
    hwProxy->SetSwitched(false);
    runner->Reset(restart);
    // This sets running, which the lines below test. It is also what makes a plain stop end at the
    // return that follows.
    SetState(start, currentTx);
    if (HasPanel())
        GetPanel()->ResetStatus();
    MarkHostCommands(running);
    if (!running)
        return S_OK;

    const ScheduleSettings& record = CurrentRecord();
    timing.SetFrom(record);
    addComments = record.addComments;
    txAlwaysActive = record.txAlwaysActive;
    docSlots = record.slots;
    // Sent a second time because the timing, addComments and slots have just been loaded. Position
    // -1 means that no transmitter is current yet, so the first advance lands on entry 0.
    SetState(running, -1);
    timing.countdownSeconds = 0.0;
    timing.elapsedSeconds = 0.0;
    timing.armed = true;
    const ZEL::Time now = ZEL::Time::Now();
    timing.windowStart = timing.waitBegin = timing.endTime = now;
    windowEnd = windowStart;
    windowEnd += record.everySeconds;
    // On false, SettleDailyStart has already stopped the schedule again, so nothing is left to
    // undo. A restart goes through without questions.
    if (timing.useFromTo && !SettleDailyStart(!restart))
        return E_FAIL;
    // endTime held the moment the first recording is due and now becomes its end: due at 9:00 with
    // 600 seconds gives 9:10.
    timing.endTime += timing.recordSeconds;
    if (HasPanel()) {
        GetPanel()->SetProgress(0);
        GetPanel()->OnScheduleStarted();
    }
    return S_OK;
}

// Fits the start to the daily window and sets endTime to the moment the first recording is due.
// Gives false only when the user cancelled. With askQuestions false, the start is not moved to
// another day.
bool VexilHoroGlobal::SettleDailyStart(bool askQuestions) {
    const ZEL::Time now = ZEL::Time::Now();
    unsigned year = 0, month = 0, day = 0;
    timing.windowStart.GetDate(false, year, month, day);
    // The value counts seconds from midnight: 34200 gives 9.5 hours, so hour 9, and 570 minutes,
    // so minute 30. Odd seconds are dropped.
    const double from = timing.fromTime.LocalValue();
    ZEL::Time first =
        ZEL::Time::FromLocalDateTime(year, month, day, static_cast<int>(std::fmod(from / 3600.0, 24.0)),
                                     static_cast<int>(std::fmod(from / 60.0, 60.0)), 0.0);
    first.SetCurrentZoneOffset();
    ZEL::Time last = first;
    // Only the length of the window is added: from 34200 to 61200 is 27000 seconds, so a window
    // opening at 9:30 closes at 17:00.
    last += timing.toTime.LocalValue() - from;

    // Stop comes back into StartOrStop while running is true, so the half-made start is wound down
    // like any running schedule.
    auto cancel = [&] {
        if (HasPanel())
            GetPanel()->ResetStatus();
        Stop(0);
        return false;
    };
    // The start falls inside today's window, part of which has passed. Yes starts now, No moves
    // the start and the opening to tomorrow. startQuestionAsked keeps the question from coming up
    // again.
    if (askQuestions && first <= timing.windowStart && timing.windowStart < last && !startQuestionAsked) {
        switch (ShowModuleBox(StartCaption, StartPassedText, MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            startQuestionAsked = true;
            break;
        case IDNO:
            timing.windowStart += SecondsPerDay;
            first += SecondsPerDay;
            startQuestionAsked = true;
            break;
        case IDCANCEL:
            return cancel();
        default:
            break;
        }
    }
    // After a No above, first already lies tomorrow, so first < now fails and the day is not added
    // twice.
    const bool todayIsOver =
        last <= now && first < now && last.LocalValue() - first.LocalValue() < SecondsPerDay;
    if (askQuestions && todayIsOver) {
        // A window that closed before the start is not one of the schedule's days: it starts tomorrow.
        if (timing.days == 1 && !startQuestionAsked) {
            // A schedule of several days moves on to tomorrow without asking. With a single day
            // the user must agree, and anything but Yes cancels the start.
            if (ShowModuleBox(StartCaption, WindowOverText, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return cancel();
            startQuestionAsked = true;
        }
        timing.windowStart += SecondsPerDay;
        first += SecondsPerDay;
    }
    // The first recording is due when the window opens, or now when it is open already.
    timing.endTime = first < now ? now : first;
    return true;
}

void VexilHoroGlobal::MarkHostCommands(bool isRunning) {
    IKYRCommandService* service = KYRGetCommandService();
    if (!service)
        return;
    const ULONG ids[] = {KYRCommandId<&KYRHostStateGUID, 2>::Get(),
                         KYRCommandId<&KYRHostCommandsGUID, 8>::Get(), FixedHostCommand,
                         KYRCommandId<&KYRHostCommands2GUID, 0>::Get()};
    for (ULONG id : ids) {
        ComRef<IKYRCommand> command;
        // A command that the host does not offer is passed over, and the others still get their
        // flag.
        if (FAILED(service->GetCommand(id, command.Out())) || !command)
            continue;
        if (isRunning)
            command->ChangeFlags(RunningFlag, 0);
        else
            command->ChangeFlags(0, RunningFlag);
    }
}

// Ends the recordings but leaves running alone, so callers that end the schedule also call
// SetState or Stop.
void VexilHoroGlobal::StopAllDocuments() {
    runner->ReleasePod();
    if (HasPanel())
        GetPanel()->OnScheduleStopped();
    for (const DocSlot& slot : docSlots) {
        if (!slot.used || !slot.document)
            continue;
        ComRef<IHostRecordingHardware> hardware = RecordingHardwareOf(slot.document);
        if (!hardware)
            continue;
        VARIANT_BOOL hardwareRuns = 0;
        hardware->GetRunState(0, &hardwareRuns);
        // Sampling is stopped only while the schedule itself is recording; hardware that runs for
        // another reason is left alone.
        if (hardwareRuns && timing.recordingNow)
            slot.document->StopSampling();
    }
    // Cleared only after the loop, which reads it for each document.
    timing.recordingNow = false;
    RebuildTxList();
    if (HasPanel())
        ShowScheduleOnPanel();
}

// Reads the slots of the current record, not docSlots, so CopySlotsToRecords must come first after
// a change. List positions differ from slot indexes: with slots 0 and 2 in use, positions 0 and 1
// stand for them, which is why the slot index is stored too.
void VexilHoroGlobal::RebuildTxList() {
    txList.Clear();
    const std::vector<DocSlot>& slots = CurrentRecord().slots;
    for (int i = 0; i < SlotCount && i < static_cast<int>(slots.size()); ++i) {
        if (slots[i].used && slots[i].view)
            txList.Append(i, slots[i].tx);
    }
}

void VexilHoroGlobal::ShowScheduleOnPanel() {
    PanelWindow* panel = GetPanel();
    if (!panel)
        return;
    panel->SetStatusText(CurrentRecord().summary);
    if (hwKind == HwPod)
        panel->ShowTransmitters(txList.Count(), txList.txNumbers.data());
}

void VexilHoroGlobal::StopSchedule() {
    // Cleared before the stop, so RefreshPanelState does nothing if a recording ends meanwhile.
    showPanelBefore = false;
    showPanel = false;
    Stop(0);
}

// Tells the documents first and stores the values afterwards; a document called here gets the new
// state from the arguments while the members still hold the old one. The members are set even when
// there is no document list to walk.
void VexilHoroGlobal::SetState(bool isRunning, int tx) {
    VisitExtensionDocuments([&](IVexilHoroDoc* document) {
        if (document) {
            try {
                document->SetScheduleState(&timing, &txList, AsVariantBool(isRunning),
                                           AsVariantBool(addComments), AsVariantBool(autosave), hwKind, tx);
            } catch (...) {
                // A document that cannot be told keeps its old mirror; the others are still told.
            }
        }
        return true;
    });
    running = isRunning;
    currentTx = tx;
}

// Sends the unchanged state again, so that the documents learn of a new addComments or autosave
// value.
void VexilHoroGlobal::RefreshState() {
    SetState(running, currentTx);
}

bool VexilHoroGlobal::IsSampling() {
    ComRef<IHostRecordingHardware> hardware = RecordingHardwareOf(recordedDocument);
    if (!hardware)
        return false;
    VARIANT_BOOL sampling = 0;
    hardware->IsSampling(0, &sampling);
    return sampling != 0;
}

// Triggering counts as off only for mode 2 with value 0, the pair that DisableTriggering writes.
// Without a trigger the answer is false as well.
bool VexilHoroGlobal::IsTriggeringEnabled(IHostDataDocument* document) {
    ComRef<IHostTrigger> trigger = TriggerOf(document);
    if (!trigger)
        return false;
    LONG mode = 0, value = 0;
    trigger->GetMode(&mode);
    trigger->GetValue(&value);
    return !(mode == 2 && value == 0);
}

bool VexilHoroGlobal::DisableTriggering(IHostDataDocument* document) {
    ComRef<IHostTrigger> trigger = TriggerOf(document);
    // The value is written only if the mode was accepted, so a false result can leave the mode
    // already changed.
    return trigger && SUCCEEDED(trigger->SetMode(2)) && SUCCEEDED(trigger->SetValue(0));
}

// Gives true only if the list could be walked and no document objected. A document without the
// extension counts as not saved, since it cannot be asked; an empty list counts as saved.
bool VexilHoroGlobal::AllDocumentsSaved(const std::vector<DocSlot>& slots) {
    bool saved = true;
    const bool walked = VisitExtensionDocuments([&](IVexilHoroDoc* document) {
        if (!document) {
            saved = false;
            return false;
        }
        for (const DocSlot& slot : slots) {
            VARIANT_BOOL unsaved = 0;
            // The return code decides: S_OK reports unsaved data, and the first such answer ends
            // the walk.
            if (slot.used && slot.document && document->IsUnsaved(slot.document, &unsaved) == S_OK) {
                saved = false;
                return false;
            }
        }
        return true;
    });
    return walked && saved;
}

void VexilHoroGlobal::UpdateDocumentList(bool show) {
    if (!application)
        return;
    HWND mainWindow = nullptr;
    application->GetMainWindow(&mainWindow);
    if (!show) {
        if (GetPanel()) {
            // Done while the panel still exists, because StopAllDocuments reports the stop to it.
            StopAllDocuments();
            hwProxy->ClosePanel(0);
        }
    } else {
        // The panel must exist before ShowScheduleOnPanel can fill it, and the list must be
        // rebuilt before SetState sends it to the documents with the first entry as current.
        hwProxy->CreatePanel(0, mainWindow);
        RebuildTxList();
        ShowScheduleOnPanel();
        SetState(running, 0);
    }
    hwProxy->ShowPanel(0, AsVariantBool(show));
    showPanelBefore = show;
    showPanel = show;
}

// The document is offered to each extension found in the host, and documents without one are
// skipped. An exception ends the walk here, whereas SetState goes on to the remaining documents.
void VexilHoroGlobal::WriteDocumentComment(IHostDataDocument* document, const ZEL::String& text,
                                           bool atRecordStart) {
    if (!document)
        return;
    VisitExtensionDocuments([&](IVexilHoroDoc* extension) {
        if (!extension)
            return true;
        try {
            extension->AddComment(document, text, AsVariantBool(atRecordStart));
            return true;
        } catch (...) {
            return false;
        }
    });
}

} // namespace VexilHorolan
