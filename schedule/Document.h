// The extension document beside each host data document: it keeps the document's schedule settings in
// the data file, mirrors the running schedule, writes the start and stop comments of each recording, asks
// the host to autosave after a full recording, and tells when online data flow.
#pragma once

#include "framework/VexilChildDocument.h"
#include "framework/EventMap.h"
#include "framework/interfaces/KyrDocuments.h"
#include "schedule/IVexilHoroDoc.h"
#include "schedule/IdList.h"
#include "schedule/ScheduleTiming.h"
#include "schedule/SettingsStreamOwner.h"
#include "utility/ComExtension.h"

#include <optional>

struct IKYROnlineDataSource;

namespace VexilHorolan {

class PersistStreamSettings;

// Answers IVexilHoroDoc, then everything the framework document answers. The hook and the sink are
// handed to the host directly, not by query.
class Document
    : public ZEL::ComExtension<VexilChildDocument,
                               ZEL::InterfaceTable<ZEL::Interface<IVexilHoroDoc>, KYRDocument::Interfaces>,
                               IVexilHoroDoc, IMessageHook, IOnlineDataSink>,
      public SettingsStreamOwner {
public:
    // Joins the host document as its message hook and online-data sink.
    Document(IUnknown* hostDocument, ICustomDocClass* owner, ULONG creationFlags);

    // Leaves the host document's hooks and lets go of the settings stream and the host document.
    HRESULT STDMETHODCALLTYPE Close() override;
    // For the selectors (0, 2), the settings stream as the second object; S_FALSE for any other pair.
    HRESULT STDMETHODCALLTYPE GetPersistInterfaces(ULONG selectorA, ULONG selectorB, IUnknown** first,
                                                   IUnknown** second) override;
    // The document's messages through the framework, and the host document's offered through the hook.
    using KYRDocument::HandleMessage;

    // IVexilHoroDoc.
    HRESULT STDMETHODCALLTYPE IsScheduleFlagSet(VARIANT_BOOL* flag) override;
    HRESULT STDMETHODCALLTYPE IsUnsaved(IHostDataDocument* document, VARIANT_BOOL* unsaved) override;
    HRESULT STDMETHODCALLTYPE AddComment(IHostDataDocument* document, ZEL::String text,
                                         VARIANT_BOOL atRecordStart) override;
    HRESULT STDMETHODCALLTYPE SetScheduleState(const ScheduleTiming* timing, const IdList* txList,
                                               VARIANT_BOOL running, VARIANT_BOOL addComments,
                                               VARIANT_BOOL autosave, LONG hwKind, LONG currentTx) override;

    // IMessageHook: messages 1 and 6 of the document stop the hardware's sampling while a schedule runs.
    HRESULT STDMETHODCALLTYPE HandleMessage(IUnknown* message) override;

    // IOnlineDataSink.
    HRESULT STDMETHODCALLTYPE GetSinkInfo(BSTR* name, VARIANT_BOOL* wantsData) override;
    HRESULT STDMETHODCALLTYPE OnSamplingStarted(LONG record) override;
    HRESULT STDMETHODCALLTYPE OnSamplingSetup(LONG record, LONG channels, double interval, double duration,
                                              LONG triggerMode, LONG triggerValue, LONG inputs, LONG, LONG,
                                              LONG, LONG, VARIANT_BOOL recording) override;
    HRESULT STDMETHODCALLTYPE OnData(LONG samples) override;
    HRESULT STDMETHODCALLTYPE OnSamplingEnded(LONG record, LONG* pending) override;
    HRESULT STDMETHODCALLTYPE OnSamplingStopped(LONG record) override;
    HRESULT STDMETHODCALLTYPE OnChannelChanged(LONG channel, LONG change) override;
    HRESULT STDMETHODCALLTYPE Suspend() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Resume() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnMarker(LONG marker) override;
    HRESULT STDMETHODCALLTYPE GetBuffer(void** buffer) override;
    HRESULT STDMETHODCALLTYPE GetProgress(LONG record, LONG first, LONG last, LONG* percent) override;

    // SettingsStreamOwner.
    IdList& RotationList() override { return txList; }
    void SettingsLoaded() override;

    // The handlers of the event map.
    void QueryHelpState(IKYRCommandState*& state);
    void ShowOverviewHelp();
    void IgnoreEvent() {}
    void OnRecordModeEvent(BYTE recording);
    void OnRecordingStarted(LONG record);
    void OnRecordingStopped(LONG record);
    void OnDocumentOpened(KYREventWord a, KYREventWord b);
    void OnDocumentTextChanged(KYREventWord object, KYREventWord);
    LONG OnStopMessage(IKYRMessage* message);

    // Where the next start comment goes; recordIndex also names the record whose end gets the stop
    // comment.
    struct CommentPosition {
        LONG sampleOffset;
        LONG recordIndex;
    };
    static constexpr LONG Unset = 0x7FFFFFFF;

    // One reference; null after Close.
    PersistStreamSettings* settingsStream;
    ScheduleTiming timing;
    bool running = false;
    bool addComments = false;
    IdList txList;
    // Where the hook and the sink were added; not owned.
    IKYRMessageHookSite* messageHookSite = nullptr;
    IKYROnlineDataSource* onlineDataSource = nullptr;
    CommentPosition commentPosition{Unset, Unset};
    // When the recording going on began, as the host reported it; empty when the document has not seen
    // it begin.
    std::optional<ZEL::Time> recordingStart;
    bool receivingData = false;
    // The settings stream has been handed to the host document to be saved with it.
    bool streamAttached = false;

protected:
    ~Document() override;

    KYR_DECLARE_EVENT_MAP(Document);

private:
    // Takes the hook and the sink off the host document.
    void LeaveHostDocument();
    // The free space, in MiB, of the volume of the data file; 0x7FFFFFFF without autosave, -1 when the
    // space cannot be measured.
    LONG FreeSpaceForAutosave();
    // False only when autosave is on for a data file that was never saved; a file with GLP status or a
    // signature switches autosave off.
    bool CheckAutosaveEligibility();
    // The autosave steps after a recording that ran its full length.
    void RunAutosave();
    // Switches autosave off and says so, with the free space measured.
    void ReportLowDiskSpace(LONG freeMiB);
    // The label of the comments: the pod's transmitter or the product.
    ZEL::String CommentLabel() const;
};

} // namespace VexilHorolan
