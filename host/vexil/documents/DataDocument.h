// A host data document: one COM identity made of facets that answer every document interface, over the
// document's content, its sampling runs, its recording unit, the streams and objects extensions keep on
// it, and its window. The document manager owns the open documents; others hold references.
#pragma once

#include "framework/interfaces/HostDataDocument.h"
#include "host/vexil/ExtensionDocuments.h"
#include "host/vexil/clock/HostClock.h"
#include "host/kyr/KyrHost.h"
#include "host/kyr/ObserverList.h"
#include "host/vexil/com/Facet.h"
#include "host/vexil/documents/DataFacet.h"
#include "host/vexil/documents/DocumentContent.h"
#include "host/vexil/documents/DocumentEvents.h"
#include "host/vexil/documents/DocumentFacet.h"
#include "host/vexil/documents/DocumentWindow.h"
#include "host/vexil/documents/ExtensionStreams.h"
#include "host/vexil/documents/FileFacet.h"
#include "host/vexil/documents/HardwareFacet.h"
#include "host/vexil/documents/SamplingRun.h"
#include "host/vexil/documents/SourceFacet.h"
#include "host/vexil/documents/ViewFacet.h"
#include "utility/ComObjectRoot.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class RecordingUnit;

// What a document needs of the host.
struct DocumentContext {
    HostClock& clock;
    DocumentEvents& events;
    // The window that holds the documents' windows; null gives them windows of their own.
    HWND frameParent = nullptr;
    // Takes the document's transcript lines.
    std::function<void(const std::string&)> print;
    // Make the documents and the manager known to the framework's event service, and take them off it;
    // null without a framework.
    KyrRegisterEventSourceProc registerSource = nullptr;
    KyrRevokeEventSourceProc revokeSource = nullptr;
    // The key under which every document keeps itself as its status extension (the one the GLP and
    // signature tests look for); 0 for none.
    ULONG statusKey = 0;
};

// Failures a script asks for.
struct DocumentFaults {
    bool startFails = false;      // StartSampling fails
    bool hardwareMissing = false; // the recording hardware is not found
    bool cannotStart = false;     // the hardware refuses to start sampling
    bool refuseClose = false;     // closing the document is refused, as when a user cancels
    std::wstring cannotSample;    // the sampling check refuses with this text
};

// The facets share the document's count; the last release deletes the document.
class DataDocument final : private ZEL::CComObjectRoot<ZEL::HeapLifetime<1>>, public Identity {
public:
    // A new, empty document with one reference for the caller.
    static DataDocument* Create(const DocumentContext& context, const std::wstring& title);

    HRESULT QueryIdentity(REFIID iid, void** object) override;
    ULONG HoldIdentity() override { return InternalAddRef(); }
    ULONG DropIdentity() override { return InternalRelease(); }

    // The document's interfaces, without a reference.
    IUnknown* Unknown() { return static_cast<IHostDataDocument*>(&document_); }
    IHostDataDocument* Data() { return &document_; }
    IHostDocumentView* View() { return &view_; }
    IHostRecordingHardware* Hardware() { return &hardware_; }
    // The document behind one of its interface pointers; null for any other object.
    static DataDocument* Of(IUnknown* object);

    const std::wstring& Title() const { return title_; }
    const std::wstring& Path() const { return path_; }
    bool IsOpen() const { return open_; }
    // Changes not saved yet, those of the extension streams included.
    bool IsModified() const { return modified_ || streams_.AnyDirty(); }
    void SetModified(bool modified);

    const DocumentContext& Context() const { return context_; }
    DocumentContent& Content() { return content_; }
    SamplingRun& Sampling() { return sampling_; }
    DocumentFaults& Faults() { return faults_; }
    RecordingUnit& Unit() { return *unit_; }
    ExtensionStreams& Streams() { return streams_; }
    Kyr::ObserverList& Observers() { return observers_; }
    DocumentWindow& Window() { return window_; }
    // A transcript line.
    void Print(const std::string& line) const;
    // The content changed: the window shows it and the document counts as modified.
    void Changed();

    HRESULT StartSampling(double seconds);
    HRESULT StopSampling();
    void SetMonitorMode(bool monitor);
    // A comment at a position; channel -1 is every channel.
    HRESULT AddComment(LONG channel, HostDataPosition position, const std::wstring& text, ULONG typeId,
                       ULONG style);
    // The position of the last sample of a record; false for a record the document does not have.
    bool RecordEnd(LONG record, HostDataPosition& end) const;
    // Samples of a record (-1 the last one), the running one included.
    LONGLONG SampleCount(LONG record) const;

    // Reads a data file into a document that was just created; false with the reason in error.
    bool Load(const std::wstring& path, std::wstring& error);
    // Saves the document under path, which then is its file; a blank copy writes only the settings and
    // the extension streams, and the document keeps its own file.
    bool Save(const std::wstring& path, bool blankCopy, std::wstring& error);
    // No records and no comments any more; the settings stay.
    void ResetContent();
    // The document no longer has a file.
    void DetachFile();
    // The title the user gives the document; its file and its data stay as they are.
    void Rename(const std::wstring& title);

    // Extension objects kept on the document under a key (one reference each).
    void SetExtension(ULONG key, IUnknown* extension);
    // Every registered document class makes its extension document for this document, kept under the
    // class's key; they are closed when the document leaves the host.
    void CreateExtensionDocuments();
    IUnknown* Extension(ULONG key) const;

    void AddMessageHook(IMessageHook* hook);
    bool RemoveMessageHook(IMessageHook* hook);
    // Offers a document message to every message hook, in the order they were added.
    void OfferMessage(IUnknown* message);
    void AddOnlineDataSink(IOnlineDataSink* sink);
    bool RemoveOnlineDataSink(IOnlineDataSink* sink);
    // Calls f for every online-data sink (a copy of the list, so sinks may leave meanwhile).
    void ForEachSink(const std::function<void(IOnlineDataSink*)>& f);

    // The document leaves the host: sampling ends without events, and every hook, sink, stream and
    // extension object is released; the window goes. Its interfaces keep answering for holders.
    void Detach();

private:
    DataDocument(const DocumentContext& context, const std::wstring& title);
    ~DataDocument() override;

    void SetPath(const std::wstring& path);
    std::wstring Summary() const;

    DocumentContext context_;
    std::wstring title_;
    std::wstring path_;
    bool open_ = true;
    bool modified_ = false;
    DocumentContent content_;
    DocumentFaults faults_;
    SamplingRun sampling_{*this};
    RecordingUnit* unit_;
    ExtensionStreams streams_;
    std::map<ULONG, IUnknown*> extensions_;
    ExtensionDocuments extensionDocuments_;
    Kyr::ObserverList observers_;
    std::vector<IMessageHook*> hooks_;
    std::vector<IOnlineDataSink*> sinks_;
    DocumentWindow window_;

    DocumentFacet document_{*this};
    DataFacet data_{*this};
    HardwareFacet hardware_{*this};
    FileFacet file_{*this};
    ViewFacet view_{*this};
    SourceFacet source_{*this};
};
