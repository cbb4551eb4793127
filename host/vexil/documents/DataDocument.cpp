/*
 * Ties a document's content, sampling, recording unit, extension objects and window into one COM
 * object. Changes to the content go through here so that the modified flag, the window's summary
 * and the document events stay in step. Hooks, sinks and extensions are held by reference from the
 * moment they are added until they are removed, replaced or dropped by Detach. Detach ends the
 * document's life in the host, while the object itself lasts until its last reference goes.
 */
#include "host/vexil/documents/DataDocument.h"
#include "host/vexil/Folder.h"
#include "host/vexil/Transcript.h"
#include "host/vexil/devices/RecordingUnit.h"
#include "host/vexil/documents/DataFile.h"

#include <algorithm>

namespace {

// Every document that is alive, open or not, so that an interface pointer leads back to its document.
std::vector<DataDocument*>& LiveDocuments() {
    static std::vector<DataDocument*> documents;
    return documents;
}

// A document's title is the name of its file without the extension.
std::wstring TitleOf(const std::wstring& path) {
    // Without a separator find_last_of gives npos, and npos + 1 is 0, so the whole path is the
    // name. "C:\data\run.2.dat" becomes "run.2"; a name such as ".dat" stays whole.
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    size_t dot = name.find_last_of(L'.');
    return dot == std::wstring::npos || dot == 0 ? name : name.substr(0, dot);
}

// Adding an item twice keeps one entry and one reference, so a single removal undoes both.
template <class I> void AddHeld(std::vector<I*>& list, I* item) {
    if (std::find(list.begin(), list.end(), item) != list.end())
        return;
    item->AddRef();
    list.push_back(item);
}

template <class I> bool RemoveHeld(std::vector<I*>& list, I* item) {
    auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end())
        return false;
    // The entry goes before the Release, so code run by that Release no longer finds the item in
    // the list.
    list.erase(found);
    item->Release();
    return true;
}

// The list is emptied before the first Release, so an item that tries to remove itself meanwhile
// finds nothing and is not released twice.
template <class I> void ReleaseAll(std::vector<I*>& list) {
    std::vector<I*> items;
    items.swap(list);
    for (I* item : items)
        item->Release();
}

} // namespace

DataDocument* DataDocument::Create(const DocumentContext& context, const std::wstring& title) {
    return new DataDocument(context, title);
}

DataDocument::DataDocument(const DocumentContext& context, const std::wstring& title)
    : context_(context), title_(title),
      unit_(new RecordingUnit([this] { return context_.clock.Now(); },
                              [this](const char* device, const std::string& text) {
                                  // The title is read when the line is printed, so a renamed
                                  // document reports under its new title.
                                  Print(std::string(device) + ": " + Utf8(title_) + " " + text);
                              })) {
    LiveDocuments().push_back(this);
    if (context_.registerSource)
        context_.registerSource(&source_);
    // The document holds a reference to itself here. Its count cannot reach zero until Detach or a
    // replacement under this key drops it.
    if (context_.statusKey)
        SetExtension(context_.statusKey, Unknown());
    window_.Create(context_.frameParent, title_);
    window_.Show(Summary());
}

DataDocument::~DataDocument() {
    if (context_.revokeSource)
        context_.revokeSource(&source_);
    // Does nothing if the document was detached before. The document leaves the live list only
    // afterwards, so Of still finds it during the teardown.
    Detach();
    unit_->Release();
    std::erase(LiveDocuments(), this);
}

HRESULT DataDocument::QueryIdentity(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    // IUnknown is answered with the same pointer whichever facet is asked, which Of depends on.
    // Other interfaces come from the first facet that knows them.
    void* found = iid == IID_IUnknown ? Unknown() : nullptr;
    found = found ? found : document_.Find(iid);
    found = found ? found : data_.Find(iid);
    found = found ? found : hardware_.Find(iid);
    found = found ? found : file_.Find(iid);
    found = found ? found : view_.Find(iid);
    found = found ? found : source_.Find(iid);
    *object = found;
    if (!found)
        return E_NOINTERFACE;
    HoldIdentity();
    return S_OK;
}

DataDocument* DataDocument::Of(IUnknown* object) {
    if (!object)
        return nullptr;
    IUnknown* identity = nullptr;
    if (FAILED(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity))) || !identity)
        return nullptr;
    // Only the address is compared from here on, and the caller's own pointer keeps the object
    // alive.
    identity->Release();
    for (DataDocument* document : LiveDocuments())
        if (document->Unknown() == identity)
            return document;
    return nullptr;
}

void DataDocument::SetModified(bool modified) {
    modified_ = modified;
}

void DataDocument::Print(const std::string& line) const {
    if (context_.print)
        context_.print(line);
}

void DataDocument::Changed() {
    modified_ = true;
    window_.Show(Summary());
}

// Gives, for example, "2 records, 5 comments, sampling", with the path on a second line once there
// is a file.
std::wstring DataDocument::Summary() const {
    std::wstring summary = std::to_wstring(content_.records.size()) + L" records, " +
                           std::to_wstring(content_.comments.size()) + L" comments";
    if (sampling_.Active())
        summary += L", sampling";
    return path_.empty() ? summary : summary + L"\n" + path_;
}

HRESULT DataDocument::StartSampling(double seconds) {
    if (!open_ || faults_.startFails || faults_.hardwareMissing)
        return E_FAIL;
    return sampling_.Start(seconds);
}

HRESULT DataDocument::StopSampling() {
    return sampling_.Stop();
}

void DataDocument::SetMonitorMode(bool monitor) {
    // Setting the current mode again neither marks the document modified nor raises an event.
    if (content_.setup.monitorMode == monitor)
        return;
    content_.setup.monitorMode = monitor;
    Changed();
    context_.events.RecordModeChanged(*this, monitor);
}

HRESULT DataDocument::AddComment(LONG channel, HostDataPosition position, const std::wstring& text,
                                 ULONG typeId, ULONG style) {
    HostDataPosition end;
    // The offset may lie one past the last sample: a record of 100 samples takes 0 to 100, an
    // empty one 0 or 1.
    if (!open_ || !RecordEnd(position.recordIndex, end) || position.sampleOffset < 0 ||
        position.sampleOffset > std::max<LONGLONG>(SampleCount(position.recordIndex), 1) ||
        (channel != -1 && (channel < 0 || size_t(channel) >= content_.setup.channels.size())))
        return E_INVALIDARG;
    content_.comments.push_back({position.recordIndex, position.sampleOffset, channel, typeId, style, text});
    Changed();
    Print("comment: " + Utf8(title_) + " " + std::to_string(position.recordIndex + 1) + " " + OneLine(text));
    return S_OK;
}

bool DataDocument::RecordEnd(LONG record, HostDataPosition& end) const {
    if (record == -1)
        record = static_cast<LONG>(content_.records.size()) - 1;
    if (record < 0 || size_t(record) >= content_.records.size())
        return false;
    // A record of 100 samples ends at offset 99; an empty one gives 0 rather than -1.
    end = {static_cast<LONG>(std::max<LONGLONG>(SampleCount(record) - 1, 0)), record};
    return true;
}

LONGLONG DataDocument::SampleCount(LONG record) const {
    if (record == -1)
        record = static_cast<LONG>(content_.records.size()) - 1;
    if (record < 0 || size_t(record) >= content_.records.size())
        return -1;
    // The record being sampled is counted by the run, not by its stored number.
    if (sampling_.Recording() && sampling_.Record() == record)
        return sampling_.SamplesSoFar();
    return content_.records[size_t(record)].samples;
}

// Everything is read into locals first, so a failed read leaves the document as it was. Unlike
// Save, it raises no PathChanged.
bool DataDocument::Load(const std::wstring& path, std::wstring& error) {
    DocumentContent content;
    std::vector<SavedStream> streams;
    if (!DataFile::Read(path, content, streams, error))
        return false;
    content_ = std::move(content);
    streams_.Adopt(std::move(streams));
    SetPath(FullPath(path));
    modified_ = false;
    window_.Show(Summary());
    return true;
}

bool DataDocument::Save(const std::wstring& path, bool blankCopy, std::wstring& error) {
    std::wstring full = FullPath(path);
    DocumentContent written;
    if (blankCopy) {
        written.setup = content_.setup;
    } else {
        written = content_;
        // Only the written copy gets the count reached so far; the document's own record is left
        // to the run.
        if (sampling_.Recording())
            written.records[size_t(sampling_.Record())].samples = sampling_.SamplesSoFar();
    }
    if (!DataFile::Write(full, written, streams_.Writers(!blankCopy), error))
        return false;
    if (blankCopy) {
        Print("document: " + Utf8(title_) + " copied to " + Utf8(full));
        return true;
    }
    // Path, title and modified flag are settled before the event, so its receivers see the saved
    // state. A failed write or a blank copy returns earlier and leaves all three alone.
    SetPath(full);
    modified_ = false;
    window_.Show(Summary());
    Print("document: " + Utf8(title_) + " saved " + Utf8(full));
    context_.events.PathChanged(*this);
    return true;
}

void DataDocument::ResetContent() {
    // Sampling is cancelled before the records go, because Save indexes them with the run's record
    // number.
    sampling_.Cancel();
    content_.records.clear();
    content_.comments.clear();
    Changed();
}

void DataDocument::DetachFile() {
    if (path_.empty())
        return;
    path_.clear();
    // The content now has no file behind it, so it counts as unsaved. The title stays.
    modified_ = true;
    window_.Show(Summary());
    context_.events.PathChanged(*this);
}

void DataDocument::Rename(const std::wstring& title) {
    title_ = title;
    window_.SetTitle(title_);
}

void DataDocument::SetPath(const std::wstring& path) {
    path_ = path;
    title_ = TitleOf(path);
    window_.SetTitle(title_);
}

// The new object gets its reference before the old one is released, so setting the same object
// again cannot destroy it. Null clears the key.
void DataDocument::SetExtension(ULONG key, IUnknown* extension) {
    if (extension)
        extension->AddRef();
    IUnknown*& slot = extensions_[key];
    if (slot)
        slot->Release();
    slot = extension;
}

void DataDocument::CreateExtensionDocuments() {
    extensionDocuments_.CreateFor(Unknown());
    for (const auto& [key, document] : extensionDocuments_.Documents())
        SetExtension(key, document);
}

// The pointer carries no reference; it is good only while the object stays under the key.
IUnknown* DataDocument::Extension(ULONG key) const {
    auto found = extensions_.find(key);
    return found == extensions_.end() ? nullptr : found->second;
}

void DataDocument::AddMessageHook(IMessageHook* hook) {
    AddHeld(hooks_, hook);
}
bool DataDocument::RemoveMessageHook(IMessageHook* hook) {
    return RemoveHeld(hooks_, hook);
}
void DataDocument::OfferMessage(IUnknown* message) {
    // A hook may leave while the message is offered.
    std::vector<IMessageHook*> hooks = hooks_;
    // The copies need references of their own, since removing a hook releases the one the list
    // held. A hook removed during the round still gets this message; one added during it does not.
    for (IMessageHook* hook : hooks)
        hook->AddRef();
    for (IMessageHook* hook : hooks) {
        hook->HandleMessage(message);
        hook->Release();
    }
}

void DataDocument::AddOnlineDataSink(IOnlineDataSink* sink) {
    AddHeld(sinks_, sink);
}
bool DataDocument::RemoveOnlineDataSink(IOnlineDataSink* sink) {
    return RemoveHeld(sinks_, sink);
}

void DataDocument::ForEachSink(const std::function<void(IOnlineDataSink*)>& f) {
    std::vector<IOnlineDataSink*> sinks = sinks_;
    for (IOnlineDataSink* sink : sinks)
        sink->AddRef();
    for (IOnlineDataSink* sink : sinks) {
        f(sink);
        sink->Release();
    }
}

void DataDocument::Detach() {
    if (!open_)
        return;
    // Cleared first, so a nested Detach returns at once and StartSampling and AddComment refuse
    // from here on.
    open_ = false;
    sampling_.Cancel();
    extensionDocuments_.CloseAll();
    ReleaseAll(hooks_);
    ReleaseAll(sinks_);
    std::map<ULONG, IUnknown*> extensions;
    // The map is emptied first, so Extension returns null to code run by these releases. One of
    // them may be the document's reference to itself, so the caller must hold its own: the streams
    // and the window are still used below.
    extensions.swap(extensions_);
    for (auto& [key, extension] : extensions)
        if (extension)
            extension->Release();
    streams_.Clear();
    window_.Destroy();
}
