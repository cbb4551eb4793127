// The documents' events as the framework's observers receive them: raised on the document manager and on
// the documents, with the keys and records of framework/interfaces/HostEvents.h.
#pragma once

#include "framework/interfaces/KyrFramework.h"
#include "host/vexil/documents/DocumentEvents.h"

class DocumentManager;

class FrameworkEvents final : public DocumentEvents {
public:
    // registry gives the family of the host events; without one they are numbered in family 0.
    FrameworkEvents(DocumentManager& manager, IKYRMessageRegistry* registry);

    void Opened(DataDocument& document) override;
    void Closed(DataDocument& document) override;
    void RecordingStarted(DataDocument& document, LONG record) override;
    void RecordingStopped(DataDocument& document, LONG record) override;
    void SamplingStatus(DataDocument& document, HRESULT status) override;
    void RecordModeChanged(DataDocument& document, bool monitor) override;
    void PathChanged(DataDocument& document) override;
    void HardwareChanged(DataDocument& document) override;
    void StopRequested(DataDocument& document) override;
    bool ClaimsFile(const std::wstring& path) override;

private:
    ULONG HostEventKey(USHORT number) const { return ULONG(family_) << 16 | number; }
    void OnManager(ULONG key, const void* data);
    void OnDocument(DataDocument& document, ULONG key, const void* data);

    DocumentManager& manager_;
    USHORT family_ = 0;
};
