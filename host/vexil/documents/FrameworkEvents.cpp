/*
 * Turns the documents' events into a key and a record and fires them at observer lists. Opening
 * and closing go to the manager's observers first and then to the document's own; a file claim
 * goes to the manager's alone, and the other events to the document's alone. The records are
 * locals of the raising method, so an observer may use their address only during the call.
 */
#include "host/vexil/documents/FrameworkEvents.h"
#include "framework/interfaces/HostEvents.h"
#include "framework/interfaces/KyrFamilies.h"
#include "host/vexil/documents/DocumentManager.h"

namespace {

// Records carry pointers as integer words; the receiver has to cast them back.
KYREventWord WordOf(const void* pointer) {
    return reinterpret_cast<KYREventWord>(pointer);
}

// The record of the document events: the document twice.
KYRTwoWordsEvent DocumentRecord(DataDocument& document) {
    return {WordOf(document.View()), WordOf(document.View())};
}

} // namespace

FrameworkEvents::FrameworkEvents(DocumentManager& manager, IKYRMessageRegistry* registry)
    : manager_(manager) {
    // Without a registry family_ stays 0 and a key is the bare event number. With family 3, event
    // 5 gets the key 0x30005, the family in the upper 16 bits.
    if (registry)
        registry->GetFamily(KYRHostEventsGUID, &family_);
}

void FrameworkEvents::OnManager(ULONG key, const void* data) {
    // The manager implements two interfaces; the cast settles which of them observers see as the
    // sender.
    manager_.Observers().Fire(static_cast<IKYRDocumentManager*>(&manager_), key, data);
}

void FrameworkEvents::OnDocument(DataDocument& document, ULONG key, const void* data) {
    document.Observers().Fire(document.Unknown(), key, data);
}

void FrameworkEvents::Opened(DataDocument& document) {
    KYRTwoWordsEvent record = DocumentRecord(document);
    OnManager(HostEvent::DocumentOpened, &record);
    OnDocument(document, HostEvent::DocumentOpened, &record);
}

void FrameworkEvents::Closed(DataDocument& document) {
    KYRTwoWordsEvent record = DocumentRecord(document);
    OnManager(HostEvent::DocumentClosed, &record);
    OnDocument(document, HostEvent::DocumentClosed, &record);
}

void FrameworkEvents::RecordingStarted(DataDocument& document, LONG record) {
    KYRWordEvent event{record};
    OnDocument(document, HostEventKey(HostEvent::RecordingStarted), &event);
}

void FrameworkEvents::RecordingStopped(DataDocument& document, LONG record) {
    KYRWordEvent event{record};
    OnDocument(document, HostEventKey(HostEvent::RecordingStopped), &event);
}

void FrameworkEvents::SamplingStatus(DataDocument& document, HRESULT status) {
    // The braces set the whole record to zero; only the fifth value carries the status.
    KYRRecord36 record{};
    record.values[4] = static_cast<ULONG>(status);
    OnDocument(document, HostEvent::SamplingStatus, &record);
}

void FrameworkEvents::RecordModeChanged(DataDocument& document, bool monitor) {
    // The flag tells whether data are recorded, so it is the reverse of monitor: 0 when
    // monitoring, 1 when recording.
    KYRBoolEvent event{BYTE(monitor ? 0 : 1)};
    OnDocument(document, HostEventKey(HostEvent::RecordMode), &event);
}

void FrameworkEvents::PathChanged(DataDocument& document) {
    KYRTwoWordsEvent record = DocumentRecord(document);
    OnDocument(document, HostEvent::PathChanged, &record);
}

void FrameworkEvents::HardwareChanged(DataDocument& document) {
    // This event has no record, and observers receive null for it.
    OnDocument(document, HostEventKey(HostEvent::HardwareChanged), nullptr);
}

void FrameworkEvents::StopRequested(DataDocument& document) {
    KYRDoubleEvent event{0};
    OnDocument(document, HostEventKey(HostEvent::StopRequest), &event);
}

bool FrameworkEvents::ClaimsFile(const std::wstring& path) {
    // The third word of the record points to result, through which an observer answers. It starts
    // as a failure, so a file nobody reacts to is not claimed; S_OK alone claims it, and S_FALSE
    // does not.
    HRESULT result = E_FAIL;
    KYRThreeWordsEvent record{WordOf(path.c_str()), 0, WordOf(&result)};
    OnManager(HostEvent::FileOpen, &record);
    return result == S_OK;
}
