// The extension's one global schedule object: the handler of its commands, host events and messages, its
// class object and host singleton, and the holder of the whole live schedule.
#pragma once

#include "desktop/WindowPlacement.h"
#include "framework/EventMap.h"
#include "schedule/GlobalSingletonBase.h"
#include "schedule/HwTypeSettings.h"
#include "schedule/IHoroEngine.h"
#include "schedule/IHoroGlobalSettings.h"
#include "schedule/IdList.h"
#include "schedule/ScheduleTiming.h"
#include "framework/IUnknownArray.h"
#include "utility/ComExtension.h"

#include <memory>

struct IKYRApplication;
struct IKYRCommand;
struct IKYRDocumentManager;
struct IHostDataDocument;

namespace OWL {
class TWindow;
}

namespace VexilHorolan {

class HwTypeProxyBase;
class PanelWindow;
class TickRunner;
struct IVexilHoroDoc;

// The settings and engine interfaces share the object's IUnknown, which offers neither.
class VexilHoroGlobal : public ZEL::ComExtension<GlobalSingletonBase, GlobalSingletonBase::Interfaces,
                                                 IHoroGlobalSettings, IHoroEngine> {
public:
    VexilHoroGlobal();
    // Touches no host object: Term has let go of them.
    ~VexilHoroGlobal() override;

    HRESULT STDMETHODCALLTYPE Init(IUnknown* host) override;
    HRESULT STDMETHODCALLTYPE Term() override;

    // The document list.
    HRESULT STDMETHODCALLTYPE GetUsedDocCount(LONG reserved, int* count) override;
    HRESULT STDMETHODCALLTYPE GetDocSettingsText(LONG reserved, IUnknown* document, ZEL::IZELString** text,
                                                 ZEL::IZELString** path) override;
    HRESULT STDMETHODCALLTYPE OnDocumentOpened(LONG reserved, IUnknown* document) override;
    HRESULT STDMETHODCALLTYPE OnDocumentClosed(LONG reserved, IUnknown* document) override;

    // The engine.
    HRESULT STDMETHODCALLTYPE Start(LONG reserved) override;
    HRESULT STDMETHODCALLTYPE Stop(LONG reserved) override;
    HRESULT STDMETHODCALLTYPE AdvanceTx(LONG reserved) override;
    // Starts the running schedule afresh from inside it (a recording cut by the host or by the end of the
    // daily window): the days used up stay counted and no start question is asked. When switching the
    // hardware off fails, the schedule stays stopped.
    void Restart();

    // Starting and stopping. StartSchedule is reached through Start and Stop.
    HRESULT StartSchedule(bool start);
    // Stops sampling in every scheduled document, gives the runner's pod claim back and rebuilds the
    // rotation.
    void StopAllDocuments();
    void StopSchedule();
    // Tells every extension document, then stores the state; a document that cannot be told is passed
    // over.
    void SetState(bool running, int currentTx);
    void RefreshState();
    bool IsSampling();
    bool IsTriggeringEnabled(IHostDataDocument* document);
    bool DisableTriggering(IHostDataDocument* document);
    // True when no scheduled data file of the slots still lacks a saved name.
    bool AllDocumentsSaved(const std::vector<DocSlot>& slots);
    // False, with autosave turned off, when a scheduled data file of the live slots has GLP status or a
    // signature. Files never saved are AllDocumentsSaved's to find.
    bool NoGlpOrSignedDocument();
    // Opens or closes the status panel.
    void UpdateDocumentList(bool show);
    // Whether the scheduled documents can record for that long, and Monitor mode is off; a refusal shows
    // why, unless the host gave no reason.
    bool ValidateSchedule(double recordSeconds);
    // The modal settings dialog over the records, and what its answer changes; nothing while a schedule
    // runs.
    void RunSettingsDialog();
    // Offers the comment to every extension document; each writes it into its own data file only.
    void WriteDocumentComment(IHostDataDocument* document, const ZEL::String& text, bool atRecordStart);

    // False when a scheduled data file has GLP status or a signature, so that nothing may write it
    // automatically (autosave is then switched off), or when a scheduled document has no file yet.
    bool CanAutosaveDocuments();
    // The status panel, once the schedule has a recording time.
    void OpenPanel();

    // Reactions the proxies and the host events share.
    void RedetectHardware();
    void RefreshPanelState(LONG value);
    void OnRecordingStopped(LONG value);

    // The host's events.
    void OnDocumentOpenedEvent(KYREventWord a, KYREventWord b);
    void OnDocumentClosedEvent(KYREventWord a, KYREventWord b);
    void OnSamplingStatusEvent(KYRRecord36 record);
    // The host asks whether the extension takes the file (path, a wchar_t text); result is an HRESULT*.
    void OnFileOpenEvent(KYREventWord path, KYREventWord second, KYREventWord result);
    void OnDocumentPathEvent(KYREventWord, KYREventWord object);
    void OnAutosaveReadyEvent(KYREventWord, KYREventWord, KYREventWord, KYREventWord, KYREventWord);
    void OnHardwareEvent(KYREventWord, KYREventWord);
    // 0: Monitor mode.
    void OnRecordModeEvent(BYTE recording);
    void OnStopRequestEvent(double);
    void IgnoreHostEvent(KYREventWord, BYTE) {}
    void OnIgnoredEvent(KYREventWord) {}

    // The host commands and their messages. The messages answer 1, so that other handlers see them too.
    void QuerySettingsCommand(IKYRCommandState*& state);
    HRESULT ExecuteSettingsCommand();
    LONG OnSettingsDialogMessage(IKYRMessage* message);
    void QueryPanelCommand(IKYRCommandState*& state);
    HRESULT ExecutePanelCommand();
    LONG OnPanelMessage(IKYRMessage* message);

    // The transmitter rotation. Numbers are 1-based (0: none), indexes index txList.
    int CurrentTxNumber() const;
    int NextTxIndex() const;
    int NextTx() const;
    int NextTxNumber() const;
    int AfterNextTxNumber() const;
    // True when the entry made current is the last of the rotation.
    bool AdvanceTx();
    bool TxStatusIsUnknown(int tx);
    bool TxStatusIsCritical(int tx);

    // The hardware, through the proxy. For the Hw operations true lets the caller go on and false means
    // that the schedule has just been stopped.
    int GetHardwareCount(IHostDataDocument* document);
    int GetTxStatus(int tx);
    int GetTxLatchedStatus(int tx);
    ZEL::Time GetTxStatusTime(int tx);
    double GetVoltageLimit(IHostDataDocument* document, int which);
    bool HwCheckReady(IHostDataDocument* document);
    bool HwIsPodReady();
    bool HasPanel();
    bool HwPrepare(IHostDataDocument* document);
    bool HwRemoteLow(IHostDataDocument* document);
    bool HwRemoteHigh(IHostDataDocument* document);
    bool HwSelectTx(IHostDataDocument* document, int tx);
    bool HwTxOn(IHostDataDocument* document);
    // now, when given, times the reading instead of the clock.
    bool HwReadTxStatus(IHostDataDocument* document, int tx, const ZEL::Time* now = nullptr);
    // Switches the current transmitter off and polls the pod for about a second.
    bool HwTxOffAndWait(IHostDataDocument* document, bool txAlwaysActive);
    bool HwSetTxStatusValid(int tx, bool valid, ZEL::Time time);
    void HwSetOutputLevel(IHostDataDocument* document, int which, double volts);

    // Loads the schedule file that the host was asked to open and runs the settings dialog; with second 0
    // a new document is made first when none is open. E_FAIL when the file was not loaded.
    HRESULT OpenScheduleFile(const ZEL::String& path, LONG_PTR second);

    // Replace the proxy by one of the named kind over the records; hwKind stays as it is.
    void SetHwTypeNone(HwTypeRecords& records);
    void SetHwTypeJNPod(HwTypeRecords& records);
    void SetHwTypeKMStim(HwTypeRecords& records);

    // The window that parents the extension's dialogs: the host's main window as a window object; null
    // when the host has none.
    OWL::TWindow* GetMainWindowObject();
    // The proxy's status panel; null when it has none.
    PanelWindow* GetPanel() const;
    HwTypeProxyBase& Proxy() const { return *hwProxy; }
    TickRunner& Runner() const { return *runner; }
    // The record of the current hardware kind.
    ScheduleSettings& CurrentRecord() { return hwTypeSettings[hwKind].settings; }

    // The live schedule, for the runner, the proxies, the windows and the tests.
    std::vector<DocSlot>& DocSlots() { return docSlots; }
    const std::vector<DocSlot>& DocSlots() const { return docSlots; }
    IdList& TxList() { return txList; }
    const IdList& TxList() const { return txList; }
    ScheduleTiming& Timing() { return timing; }
    const ScheduleTiming& Timing() const { return timing; }
    // One record per hardware kind, indexed by the kind.
    HwTypeRecords& Records() { return hwTypeSettings; }
    const HwTypeRecords& Records() const { return hwTypeSettings; }
    InterfaceArray<IKYRCommand>& Commands() { return commands; }
    WindowPlacement& SettingsDialogPlacement() { return settingsDialogPlacement; }
    WindowPlacement& PanelPlacement() { return panelPlacement; }

    bool IsRunning() const { return running; }
    void SetRunning(bool value) { running = value; }
    int HwKind() const { return hwKind; }
    void SetHwKind(int value) { hwKind = value; }
    int CurrentTx() const { return currentTx; }
    void SetCurrentTx(int value) { currentTx = value; }
    bool TxAlwaysActive() const { return txAlwaysActive; }
    void SetTxAlwaysActive(bool value) { txAlwaysActive = value; }
    bool Autosave() const { return autosave; }
    void SetAutosave(bool value) { autosave = value; }
    bool AutosaveReady() const { return autosaveReady; }
    void SetAutosaveReady(bool value) { autosaveReady = value; }
    bool MonitorMode() const { return monitorMode; }
    void SetMonitorMode(bool value) { monitorMode = value; }
    bool AddComments() const { return addComments; }
    void SetAddComments(bool value) { addComments = value; }
    bool ShowsPanel() const { return showPanel; }
    void SetShowPanel(bool value) { showPanel = value; }
    bool ShowedPanelBefore() const { return showPanelBefore; }
    void SetShowPanelBefore(bool value) { showPanelBefore = value; }
    bool StartQuestionAsked() const { return startQuestionAsked; }
    void SetStartQuestionAsked(bool value) { startQuestionAsked = value; }
    bool BatteryTest() const { return batteryTest; }
    void SetBatteryTest(bool value) { batteryTest = value; }
    bool ScheduleFromFile() const { return scheduleFromFile; }
    void SetScheduleFromFile(bool value) { scheduleFromFile = value; }
    bool IsOpeningRowDocument() const { return openingRowDocument; }
    void SetOpeningRowDocument(bool value) { openingRowDocument = value; }
    const ZEL::String& CloneSuffix() const { return cloneSuffix; }
    void SetCloneSuffix(const ZEL::String& value) { cloneSuffix = value; }
    const ZEL::String& LoadFolder() const { return loadFolder; }
    void SetLoadFolder(const ZEL::String& value) { loadFolder = value; }
    const ZEL::String& SaveFolder() const { return saveFolder; }
    void SetSaveFolder(const ZEL::String& value) { saveFolder = value; }
    const ZEL::Time& WindowStart() const { return windowStart; }
    void SetWindowStart(const ZEL::Time& value) { windowStart = value; }
    const ZEL::Time& WindowEnd() const { return windowEnd; }
    void SetWindowEnd(const ZEL::Time& value) { windowEnd = value; }
    IKYRApplication* Application() const { return application; }
    void SetApplication(IKYRApplication* value) { application = value; }
    IKYRDocumentManager* DocumentManager() const { return documentManager; }
    void SetDocumentManager(IKYRDocumentManager* value) { documentManager = value; }
    IHostDataDocument* RecordedDocument() const { return recordedDocument; }
    void SetRecordedDocument(IHostDataDocument* value) { recordedDocument = value; }

protected:
    KYR_DECLARE_EVENT_MAP(VexilHoroGlobal);

private:
    HRESULT StartOrStop(bool start, bool restart);
    // The daily window of today's date: start-time questions on a fresh start; false when the user
    // cancelled the start.
    bool SettleDailyStart(bool askQuestions);
    // Sets or clears flag 0x8000 of the host commands that stay off while a schedule runs.
    void MarkHostCommands(bool running);
    // The rotation from the used slots of the current record that have a view.
    void RebuildTxList();
    // The panel's summary and, for the pod, the transmitters of the rotation.
    void ShowScheduleOnPanel();
    // Calls visit for the extension document of every open host document, in the document manager's
    // order; null for a host document without one. visit answers false to end the walk. False when the
    // documents cannot be enumerated.
    template <class Visit> bool VisitExtensionDocuments(Visit visit);
    // A guarded forwarder's result; failing ends the schedule when stopOutsideSchedule or a schedule runs.
    bool Guarded(IHostDataDocument* document, bool stopOutsideSchedule,
                 bool (HwTypeProxyBase::*operation)(IHostDataDocument*));
    // Before the settings dialog: the pod proxy when a scheduled document has a pod, the no-hardware
    // proxy when the pod is gone.
    void DetectPodBeforeSettings();
    bool AnySlotHasPod(HwTypeProxyBase& proxy);
    // Room among the host's open documents for the files the schedule still has to open; false when the
    // user declined to close the open ones or a close failed.
    bool RoomForScheduleFiles();
    // The stop after a hardware failure, with message box 196.
    void FailureStop();
    // Removes the slot at index, moving the later ones up.
    void RemoveSlot(int index);
    void CopySlotsToRecords();

    // The three commands, two of them with a Setup menu entry, anew.
    void RegisterCommands();
    void ReplaceProxy(HwTypeProxyBase* proxy);
    // Takes this object off the document manager and every open document.
    void StopObserving();
    void ReleaseHostObjects();
    void RemoveCommands();

    // The live schedule.
    std::vector<DocSlot> docSlots;
    IdList txList;
    bool openingRowDocument = false;
    bool txAlwaysActive = false;
    ZEL::String cloneSuffix;
    // Where the settings dialog's open and save dialogs start; empty until first used.
    ZEL::String loadFolder;
    ZEL::String saveFolder;
    bool autosaveReady = false;
    ZEL::Time windowStart;
    ZEL::Time windowEnd;
    // Owned references.
    InterfaceArray<IKYRCommand> commands;
    IKYRApplication* application = nullptr;
    IKYRDocumentManager* documentManager = nullptr;
    // One record per hardware kind, indexed by the kind.
    HwTypeRecords hwTypeSettings;
    ScheduleTiming timing;
    WindowPlacement settingsDialogPlacement;
    WindowPlacement panelPlacement;
    // The document whose slot is being recorded; not owned.
    IHostDataDocument* recordedDocument = nullptr;
    bool running = false;
    bool addComments = false;
    bool startQuestionAsked = false;
    // Set while a battery test of the windows runs: one test at a time.
    bool batteryTest = false;
    bool showPanel = true;
    bool showPanelBefore = true;
    bool autosave = false;
    bool monitorMode = false;
    int hwKind = HwNone;
    int currentTx = -1;
    bool scheduleFromFile = false;

    // A running schedule is being stopped: the host's report of a recording it stops is no reason to go on.
    bool stopping_ = false;
    std::unique_ptr<TickRunner> runner;
    std::unique_ptr<HwTypeProxyBase> hwProxy;
    // The window object made for a main window that had none.
    std::unique_ptr<OWL::TWindow> mainWindowObject;
};

} // namespace VexilHorolan
