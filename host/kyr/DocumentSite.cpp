/*
 * Connects an extension document to its host document by asking the host for an interface on each
 * call and forwarding to it. The host pointer is the only state: it is referenced in the
 * constructor, released in the destructor and may be null throughout. Interfaces obtained from the
 * host are released before the call returns, so nothing is cached. Where the host is null or lacks
 * the interface, event and modification calls answer S_FALSE, and messages count as not handled.
 */
#include "host/kyr/DocumentSite.h"
#include "host/vexil/com/Guarded.h"

namespace {

// What an extension sends when its document may be saved now.
constexpr ULONG AutosaveRequest = 0x800C004F;

} // namespace

namespace Kyr {

DocumentSite::DocumentSite(IUnknown* hostDocument) : hostDocument_(hostDocument) {
    if (hostDocument_)
        hostDocument_->AddRef();
}

DocumentSite::~DocumentSite() {
    if (hostDocument_)
        hostDocument_->Release();
}

// The result is a handled flag in an HRESULT: 0 for not handled, 1 for handled. Both pass
// SUCCEEDED(), so a caller has to look at the value itself.
HRESULT STDMETHODCALLTYPE DocumentSite::HandleMessage(IKYRMessage* message) {
    ULONG id = 0;
    // The order matters: the message is tested for null before GetId is called on it, and id is
    // compared only after GetId has succeeded.
    if (!message || !hostDocument_ || FAILED(message->GetId(&id)) || id != AutosaveRequest)
        return 0;
    return Guarded([&]() -> HRESULT {
        IKYRDocumentFile* file = nullptr;
        // The result is not checked because file starts as null and tells whether the host
        // document has the interface.
        hostDocument_->QueryInterface(KYR::IidOf<IKYRDocumentFile>(), reinterpret_cast<void**>(&file));
        if (!file)
            return 0;
        BSTR path = nullptr;
        file->GetPathName(&path);
        // A document that was never saved has no file to save to.
        if (path && *path)
            file->SaveAs(path, 0, 0, nullptr);
        // SysFreeString accepts null, so this needs no test when no path was returned.
        SysFreeString(path);
        file->Release();
        // Also reached when the document has no path yet: the request is taken although nothing
        // was saved.
        return 1;
    });
}

// The site names itself as the sender; the added reference belongs to the caller.
HRESULT STDMETHODCALLTYPE DocumentSite::GetSender(IMessageHandler** sender) {
    if (!sender)
        return E_POINTER;
    *sender = this;
    AddRef();
    return S_OK;
}

// Returns a reference that the caller must release, or null when there is no host document or it
// is not an event source.
IKYRObservable* DocumentSite::HostEvents() const {
    IKYRObservable* events = nullptr;
    if (hostDocument_)
        hostDocument_->QueryInterface(KYR::IidOf<IKYRObservable>(), reinterpret_cast<void**>(&events));
    return events;
}

HRESULT STDMETHODCALLTYPE DocumentSite::Fire(ULONG key, const void* data) {
    IKYRObservable* events = HostEvents();
    if (!events)
        return S_FALSE;
    HRESULT result = events->Fire(key, data);
    events->Release();
    return result;
}

// The observer is attached to the host's source, not to the site, so the site has no observer list
// to clean up when it goes.
HRESULT STDMETHODCALLTYPE DocumentSite::AttachObserver(IObserver* observer) {
    IKYRObservable* events = HostEvents();
    if (!events)
        return S_FALSE;
    HRESULT result = events->AttachObserver(observer);
    events->Release();
    return result;
}

HRESULT STDMETHODCALLTYPE DocumentSite::RemoveObserver(IObserver* observer) {
    IKYRObservable* events = HostEvents();
    if (!events)
        return S_FALSE;
    HRESULT result = events->RemoveObserver(observer);
    events->Release();
    return result;
}

HRESULT STDMETHODCALLTYPE DocumentSite::AddObserver(IObserver* observer, ULONG key, LONG reserved) {
    IKYRObservable* events = HostEvents();
    if (!events)
        return S_FALSE;
    HRESULT result = events->AddObserver(observer, key, reserved);
    events->Release();
    return result;
}

// Same object, null handling and reference rule as GetParentDocument.
HRESULT STDMETHODCALLTYPE DocumentSite::GetLinkedObject(IUnknown** object) {
    return GetParentDocument(object);
}

HRESULT STDMETHODCALLTYPE DocumentSite::GetParentDocument(IUnknown** document) {
    if (!document)
        return E_POINTER;
    *document = hostDocument_;
    if (*document)
        (*document)->AddRef();
    // S_OK is returned even without a host document, so callers must test the pointer as well as
    // the result.
    return S_OK;
}

// The site has IKYRDocumentLink too, but keeps no modified flag: the state lives in the host
// document alone.
HRESULT STDMETHODCALLTYPE DocumentSite::SetModified(SHORT modified) {
    IKYRDocumentLink* link = nullptr;
    if (hostDocument_)
        hostDocument_->QueryInterface(KYR::IidOf<IKYRDocumentLink>(), reinterpret_cast<void**>(&link));
    if (!link)
        return S_FALSE;
    HRESULT result = link->SetModified(modified);
    link->Release();
    return result;
}

DocumentSiteService& DocumentSiteService::Instance() {
    static DocumentSiteService* service = new DocumentSiteService;
    return *service;
}

HRESULT STDMETHODCALLTYPE DocumentSiteService::CreateSite(ICustomDocClass*, IUnknown* hostDocument,
                                                          ICustomDocument2*, VARIANT_BOOL, IUnknown** site) {
    if (!site)
        return E_POINTER;
    *site = nullptr;
    // DocumentSite has several interface bases, each with its own IUnknown, so the cast has to
    // name one. IMessageHandler is the one that the interface table gives for IUnknown.
    try {
        *site = static_cast<IMessageHandler*>(new DocumentSite(hostDocument));
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

} // namespace Kyr
