/*
 * Ties an extension document to its host document for as long as both are open. The constructor
 * creates the settings stream and registers the document as message hook and online-data sink, and
 * Close or the destructor undoes this. In between, host events and messages arrive through the
 * event map and the hook, while SetScheduleState copies the schedule's state in; the running flag
 * it sets decides whether a stop message has any effect. The settings stream is shared by most of
 * these paths and is null after Close, so its users test it first.
 */
#include "schedule/Document.h"
#include "framework/FrameworkAccess.h"
#include "framework/interfaces/HostRecordingHardware.h"
#include "framework/interfaces/KyrApplication.h"
#include "framework/interfaces/KyrFamilies.h"
#include "framework/interfaces/KyrMessages.h"
#include "schedule/ClassIds.h"
#include "schedule/ComRef.h"
#include "schedule/PersistStreamSettings.h"
#include "schedule/TheGlobal.h"
#include "schedule/VexilHoroGlobal.h"
#include "utility/StringOutArg.h"

namespace VexilHorolan {

namespace {

// The selector pair under which the host asks for the settings stream.
constexpr ULONG StreamSelectorA = 0;
constexpr ULONG StreamSelectorB = 2;

} // namespace

// The adaptor named in an observer entry must fit the handler's parameters: none for IgnoreEvent,
// a bool for the BYTE, one word for a LONG and two words for a pair. Id 2 of DocumentCLSID is
// entered twice, once to set the command's state and once to run it.
KYR_BEGIN_EVENT_MAP(Document)
KYR_COMMAND_STATE(KYR_ID(DocumentCLSID, 2), QueryHelpState)
KYR_COMMAND(KYR_ID(DocumentCLSID, 2), ShowOverviewHelp)
KYR_OBSERVER(KYR_ID(KYRHostEventsGUID, 0xD), KYRAdaptNone, IgnoreEvent)
KYR_OBSERVER(KYR_ID(KYRHostEventsGUID, 0xE), KYRAdaptNone, IgnoreEvent)
KYR_OBSERVER(KYR_ID(KYRHostEventsGUID, 2), KYRAdaptBool, OnRecordModeEvent)
KYR_OBSERVER(KYR_ID(KYRHostEventsGUID, 0), KYRAdaptNone, IgnoreEvent)
KYR_OBSERVER(KYR_ID(KYRHostEventsGUID, 8), KYRAdaptNone, IgnoreEvent)
KYR_OBSERVER(KYR_ID(KYRHostEventsGUID, 3), KYRAdaptNone, IgnoreEvent)
KYR_OBSERVER(KYR_ID(KYRHostEventsGUID, 0x11), KYRAdaptNone, IgnoreEvent)
KYR_OBSERVER(KYR_ID(KYRHostEventsGUID, 0xF), KYRAdaptWord, OnRecordingStarted)
KYR_OBSERVER(KYR_ID(KYRHostEventsGUID, 0x10), KYRAdaptWord, OnRecordingStopped)
KYR_OBSERVER(KYR_KEY(0x80000000), KYRAdaptTwoWords, OnDocumentOpened)
KYR_OBSERVER(KYR_KEY(0x80000001), KYRAdaptNone, IgnoreEvent)
KYR_OBSERVER(KYR_KEY(0x80050000), KYRAdaptTwoWords, OnDocumentTextChanged)
KYR_OBSERVER(KYR_KEY(0x80050001), KYRAdaptTwoWords, OnDocumentTextChanged)
KYR_OBSERVER(KYR_KEY(0x80010005), KYRAdaptNone, IgnoreEvent)
KYR_MESSAGE(KYR_ID(KYRDocumentMessagesGUID, 0x2F), 0xFFFF, OnStopMessage)
KYR_MESSAGE(KYR_ID(KYRDocumentMessagesGUID, 0x31), 0xFFFF, OnStopMessage)
KYR_END_EVENT_MAP()

Document::Document(IUnknown* hostDocument, ICustomDocClass* owner, ULONG creationFlags)
    : ComExtension(hostDocument, owner, creationFlags), settingsStream(new PersistStreamSettings(this)) {
    // This is the document's own reference, given back once, by Close or else by the destructor.
    settingsStream->AddRef();
    // The query's reference ends with this block and only the plain pointer is kept. It may be
    // used only while the host document lives, which is why leaving the host sets it to null. The
    // data source below is treated the same way.
    if (ComRef<IKYRMessageHookSite> site = ComRef<IUnknown>::Query<IKYRMessageHookSite>(hostDocument)) {
        messageHookSite = site.Get();
        messageHookSite->AddMessageHook(this);
    }
    if (ComRef<IKYROnlineDataSource> source = ComRef<IUnknown>::Query<IKYROnlineDataSource>(hostDocument)) {
        onlineDataSource = source.Get();
        onlineDataSource->AddOnlineDataSink(this);
    }
}

// Also covers a document that was never closed. After Close the stream and both site pointers are
// null, so nothing is released or removed twice.
Document::~Document() {
    if (HostDocument()) {
        LeaveHostDocument();
        timing.recordingNow = false;
    }
    if (settingsStream)
        settingsStream->Release();
    txList.Clear();
}

// Can be called repeatedly: the pointers are cleared after the removal, so a second call finds
// nothing to remove.
void Document::LeaveHostDocument() {
    if (messageHookSite)
        messageHookSite->RemoveMessageHook(this);
    if (onlineDataSource)
        onlineDataSource->RemoveOnlineDataSink(this);
    messageHookSite = nullptr;
    onlineDataSource = nullptr;
}

HRESULT STDMETHODCALLTYPE Document::Close() {
    return KYRGuarded(S_OK, [&] {
        // The hook and the sink come off before the base class closes and lets go of the host
        // document, since the site pointers hold no reference that would keep their objects alive.
        LeaveHostDocument();
        if (HostDocument())
            timing.recordingNow = false;
        if (settingsStream)
            settingsStream->Release();
        // Cleared so that the destructor does not release the stream again and later callbacks
        // find no stream to write to.
        settingsStream = nullptr;
        return VexilChildDocument::Close();
    });
}

// Both outputs are cleared before the selectors are tested, so a caller that gets S_FALSE never
// reads a stale pointer. The first output stays null even on success.
HRESULT STDMETHODCALLTYPE Document::GetPersistInterfaces(ULONG selectorA, ULONG selectorB, IUnknown** first,
                                                         IUnknown** second) {
    if (first)
        *first = nullptr;
    if (second)
        *second = nullptr;
    if (selectorA != StreamSelectorA || selectorB != StreamSelectorB || !second || !settingsStream)
        return S_FALSE;
    *second = settingsStream;
    // The reference handed out belongs to the caller, apart from the one the document keeps.
    settingsStream->AddRef();
    return S_OK;
}

// The flag is receivingData, which the online-data sink sets when sampling starts and clears when
// it ends. A false flag comes with E_FAIL, so that code does not by itself mean an error.
HRESULT STDMETHODCALLTYPE Document::IsScheduleFlagSet(VARIANT_BOOL* flag) {
    if (!flag)
        return E_POINTER;
    *flag = receivingData ? VARIANT_TRUE : VARIANT_FALSE;
    return receivingData ? S_OK : E_FAIL;
}

// A null state or list leaves the earlier value in place, while the flags are overwritten on each
// call. Timing and list are assigned by value, so the caller's objects are not pointed to
// afterwards.
HRESULT STDMETHODCALLTYPE Document::SetScheduleState(const ScheduleTiming* state, const IdList* list,
                                                     VARIANT_BOOL isRunning, VARIANT_BOOL comments,
                                                     VARIANT_BOOL autosave, LONG hwKind, LONG currentTx) {
    return KYRGuarded(E_FAIL, [&] {
        if (state)
            timing = *state;
        if (list)
            txList = *list;
        running = isRunning != 0;
        addComments = comments != 0;
        if (settingsStream) {
            settingsStream->autosave = autosave != 0;
            settingsStream->hwKind = hwKind;
            settingsStream->currentTx = currentTx;
        }
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE Document::HandleMessage(IUnknown* message) {
    return KYRGuarded(S_OK, [&] {
        ULONG id = 0;
        if (ComRef<IKYRMessage> framework = ComRef<IUnknown>::Query<IKYRMessage>(message))
            framework->GetId(&id);
        if (id != MsgIdClass<&KYRDocumentMessagesGUID, 1>::Get() &&
            id != MsgIdClass<&KYRDocumentMessagesGUID, 6>::Get())
            return S_OK;
        // Starts as false, so without a recording hardware object, sampling is not stopped. The
        // stop needs all three: hardware running, a schedule running and a host document.
        VARIANT_BOOL hardwareRuns = VARIANT_FALSE;
        if (HostRecordingHardware())
            HostRecordingHardware()->GetRunState(0, &hardwareRuns);
        if (hardwareRuns && running && HostDocument())
            HostDocument()->StopSampling();
        return S_OK;
    });
}

void Document::SettingsLoaded() {
    if (HostDocument())
        timing.recordingNow = false;
}

void Document::QueryHelpState(IKYRCommandState*& state) {
    if (state)
        state->SetState(VARIANT_TRUE);
}

void Document::ShowOverviewHelp() {
    if (IKYRApplication* application = KYRGetApplication())
        application->ShowHelp(ZEL::String(L"Horo_Overview").Interface(),
                              ZEL::String(L"HorolanHelp").Interface());
}

// A zero byte means Monitor mode, so 0 sets monitorMode to true and 1 sets it to false.
// OnSamplingSetup derives the same field from its own recording flag.
void Document::OnRecordModeEvent(BYTE recording) {
    if (settingsStream)
        settingsStream->monitorMode = recording == 0;
}

// Acts only when both event words are equal. The default records, one for each hardware kind, are
// filled in before the test for a loaded stream, so a stream loaded without records gets them too,
// and existing records are kept.
void Document::OnDocumentOpened(KYREventWord a, KYREventWord b) {
    if (a != b || !settingsStream)
        return;
    if (settingsStream->records.empty())
        settingsStream->records.assign(HwKindCount, HwTypeSettings());
    // The stream is handed over at most once, and not at all when it was loaded. A failed attempt
    // leaves streamAttached false, so the next such event tries again.
    if (settingsStream->loaded || streamAttached)
        return;
    ComRef<IKYRDocumentStorage> storage = ComRef<IUnknown>::Query<IKYRDocumentStorage>(HostDocumentLink());
    if (!storage)
        return;
    ZEL::String name;
    if (SUCCEEDED(storage->AttachStream(SiteDocumentLink(), 0, settingsStream, 0, 0, ZEL::BstrOut(name))))
        streamAttached = true;
}

void Document::OnDocumentTextChanged(KYREventWord object, KYREventWord) {
    if (ComRef<ICustomDocument> document =
            ComRef<IUnknown>::Query<ICustomDocument>(reinterpret_cast<IUnknown*>(object))) {
        ZEL::String title;
        document->GetTitle(ZEL::BstrOut(title));
    }
}

// The running flag is this document's copy from SetScheduleState; the stop itself goes to the
// global object.
LONG Document::OnStopMessage(IKYRMessage*) {
    if (running)
        TheGlobal().Stop(0);
    // The message goes on to the host.
    return 1;
}

} // namespace VexilHorolan
