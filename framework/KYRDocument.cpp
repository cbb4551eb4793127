/*
 * Implements a document that works as a pair with a site object. Incoming events reach the site's
 * observer before the document's own table, while messages try the document's entries and children
 * before the site. The site's interfaces are fetched on first use and kept without references, so
 * they rely on site_ holding the site until the destructor. A document without a site runs the
 * same code: its site accessors give null and the site's share of the work is skipped.
 */
#include "framework/KYRDocument.h"
#include "framework/OutValue.h"
#include "framework/interfaces/ZELString.h"

namespace {

// Bit 30 of the creation flags goes to the site service.
constexpr ULONG SiteFlagBit = 0x40000000;

// Gives null for a null object as well as for one that does not answer; otherwise the caller owns
// one reference.
template <class I> I* QueryFrom(IUnknown* object) {
    I* result = nullptr;
    if (object)
        object->QueryInterface(KYR::IidOf<I>(), reinterpret_cast<void**>(&result));
    return result;
}

} // namespace

KYRDocument::KYRDocument(IUnknown* hostDocument, ICustomDocClass* owner, ULONG creationFlags)
    : creationFlags_(creationFlags) {
    // The reference is given back at once: the link is borrowed, relies on the host document
    // staying alive, and is not released in the destructor.
    if ((hostDocumentLink_ = QueryFrom<IKYRDocumentLink>(hostDocument)))
        hostDocumentLink_->Release();
    // Both owner pointers are held, unlike the host link. This one needs an AddRef, while the
    // query below brings its own reference.
    ownerClass_ = owner;
    if (owner) {
        owner->AddRef();
        ownerDocumentClass_ = QueryFrom<IDocumentClass>(owner);
    }
    // Calls of the framework while the site is made cannot destroy the half-built document.
    ConstructionHold hold(*this);
    IKYRDocumentSiteService* sites = nullptr;
    if (IKYRClassRegistry* registry = KYRGetClassRegistry())
        registry->GetService(KYR::DocumentBaseKey, KYR::IidOf<IKYRDocumentSiteService>(),
                             reinterpret_cast<void**>(&sites));
    if (sites) {
        // Flags of 0x40000001 pass VARIANT_TRUE, flags of 1 pass VARIANT_FALSE. The result is not
        // looked at; site_ stays null if nothing is made.
        sites->CreateSite(owner, hostDocument, this,
                          (creationFlags & SiteFlagBit) ? VARIANT_TRUE : VARIANT_FALSE, &site_);
        sites->Release();
    }
}

KYRDocument::KYRDocument(IUnknown* owner, ULONG creationFlags) : creationFlags_(creationFlags) {
    // No AddRef is needed: each query already hands out the reference that the destructor drops.
    ownerClass_ = QueryFrom<ICustomDocClass>(owner);
    ownerDocumentClass_ = QueryFrom<IDocumentClass>(owner);
}

KYRDocument::KYRDocument(const KYRDocument& other)
    : ComObject(), creationFlags_(other.creationFlags_), documentValue_(other.documentValue_),
      ownerClass_(other.ownerClass_), ownerDocumentClass_(other.ownerDocumentClass_) {
    // The initialisers copied bare pointers; the copy needs references of its own because its
    // destructor releases both.
    if (ownerClass_)
        ownerClass_->AddRef();
    if (ownerDocumentClass_)
        ownerDocumentClass_->AddRef();
}

KYRDocument::~KYRDocument() {
    if (ownerDocumentClass_)
        ownerDocumentClass_->Release();
    if (ownerClass_)
        ownerClass_->Release();
    if (site_)
        site_->Release();
    // The KYRMessageHandler destructor makes these two calls again and then finds no parent and no
    // children.
    LeaveParent();
    ReleaseAllHandlers();
}

HRESULT KYRDocument::QueryFallback(REFIID iid, void** object) {
    // Without a site, any interface that gets this far is refused.
    if (iid == KYR::IidOf<IKYRClassObject>() || !site_)
        return E_NOINTERFACE;
    return site_->QueryInterface(iid, object);
}

HRESULT STDMETHODCALLTYPE KYRDocument::GetTitle(BSTR* title) {
    if (!title)
        return S_OK;
    return KYRGuarded(E_OUTOFMEMORY, [&] { return title_.ToBSTR(title); });
}

HRESULT STDMETHODCALLTYPE KYRDocument::GetFlag(VARIANT_BOOL* flag) {
    return HandOutValue(VARIANT_TRUE, flag);
}

HRESULT STDMETHODCALLTYPE KYRDocument::GetSecondaryObject(IUnknown** object) {
    // Null is stored even though the call is not implemented, so a caller that ignores the result
    // does not read a stray pointer.
    if (object)
        *object = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE KYRDocument::GetAuxiliaryObject(IUnknown** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE KYRDocument::GetFrameworkDocument(IUnknown** document) {
    if (!document)
        return E_POINTER;
    *document = SiteFrameworkDocument();
    // The site accessor gives a borrowed pointer, so the caller's reference is taken here. Without
    // a site the answer is S_OK with null.
    if (*document)
        (*document)->AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE KYRDocument::GetPersistInterfaces(ULONG, ULONG, IUnknown** first,
                                                            IUnknown** second) {
    if (first)
        *first = nullptr;
    if (second)
        *second = nullptr;
    return E_NOTIMPL;
}

// The number is ignored here and in GetDocumentName: there is one name, whatever number is passed.
HRESULT STDMETHODCALLTYPE KYRDocument::SetDocumentName(LONG, ZEL::IZELString* name) {
    return KYRGuarded(E_OUTOFMEMORY, [&] {
        documentName_ = name;
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE KYRDocument::GetDocumentName(LONG, ZEL::IZELString** name) {
    return HandOutString(documentName_, name);
}

HRESULT STDMETHODCALLTYPE KYRDocument::GetDocumentValue(LONG* value) {
    return HandOutValue(documentValue_, value);
}

HRESULT STDMETHODCALLTYPE KYRDocument::SetDocumentValue(LONG value) {
    documentValue_ = value;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE KYRDocument::Subscribe(IKYRObservable* source) {
    return KYRGuarded(E_FAIL, [&] {
        if (IObserver* observer = SiteObserver())
            observer->Subscribe(source);
        KYREventTable::RegisterObservers(*this, source, this);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE KYRDocument::Notify(IUnknown* source, ULONG key, LONG_PTR reserved,
                                              const void* data) {
    return KYRGuarded(S_OK, [&] {
        // The observer's result is dropped; the answer comes from the document's own table.
        if (IObserver* observer = SiteObserver())
            observer->Notify(source, key, reserved, data);
        return KYREventTable::NotifyObserver(*this, source, key, data);
    });
}

HRESULT STDMETHODCALLTYPE KYRDocument::HandleMessage(IKYRMessage* message) {
    return KYRGuarded(0, [&]() -> HRESULT {
        if (!message)
            return 0;
        // A refused message skips the document's entries and children but is still offered to the
        // site.
        if (Accepts(message)) {
            if (KYREventTable::DispatchMessage(*this, message))
                return 1;
            if (KYRMessageHandler::HandleMessage(message))
                return 1;
        }
        IMessageHandler* site = SiteMessageHandler();
        return site ? site->HandleMessage(message) : 0;
    });
}

void KYRDocument::SetTitle(const ZEL::String& title) {
    // This copy must outlive the event, which carries a bare pointer to the old characters. The
    // event is fired even when the new title equals the old one.
    ZEL::String old = title_;
    title_ = title;
    FireDocumentEvent(KYR::DocumentTitleChangedEvent, old);
}

IUnknown* KYRDocument::GetLinkedObject() {
    // A null answer is not remembered, so the next call asks the link again.
    if (!linkedObject_)
        if (IKYRDocumentLink* link = SiteDocumentLink()) {
            link->GetLinkedObject(&linkedObject_);
            if (linkedObject_)
                linkedObject_->Release();
        }
    return linkedObject_;
}

void KYRDocument::MarkClean() {
    if (IKYRDocumentLink* link = SiteDocumentLink())
        link->SetModified(0);
}

void KYRDocument::FireDocumentEvent(ULONG code, const ZEL::String& oldText) {
    // Both words are borrowed and the record lies on the stack, so a listener must copy what it
    // wants to keep. The first word is 0 when the document has no host link.
    KYRTwoWordsEvent record{reinterpret_cast<KYREventWord>(hostDocumentLink_),
                            reinterpret_cast<KYREventWord>(oldText.c_str())};
    FireSiteEvent(code, &record);
}

void KYRDocument::FireSiteEvent(ULONG code, const void* data) {
    if (IKYRObservable* events = SiteObservable())
        events->Fire(code, data);
}
