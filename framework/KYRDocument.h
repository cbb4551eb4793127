// The framework's base of extension documents: the document pairs itself with the site that the
// framework makes for it and hands the site everything it does not handle itself.
#pragma once

#include "framework/EventHandler.h"
#include "framework/interfaces/KyrCustomDocuments.h"
#include "framework/interfaces/KyrDocuments.h"
#include "utility/ComObject.h"
#include "utility/String.h"

// Answers ICustomDocument and ICustomDocument2 (also as IUnknown) and the event-handler parts; the site
// everything else. The last Release deletes the document.
class KYRDocument
    : public ZEL::ComObject<ZEL::HeapLifetime<>,
                            ZEL::InterfaceTable<ZEL::Interface<ICustomDocument2, IUnknown, ICustomDocument>,
                                                KYRHandlerInterfaces>,
                            ICustomDocument2, KYREventHandlerT<1>> {
public:
    // Makes the document's site through the document site service; bit 30 of the flags goes to it.
    KYRDocument(IUnknown* hostDocument, ICustomDocClass* owner, ULONG creationFlags);
    // A document with no host document and no site; the owner is asked for its class interfaces.
    KYRDocument(IUnknown* owner, ULONG creationFlags);
    // The other document's flags, value and owner class; no texts, no site and no host document link.
    KYRDocument(const KYRDocument& other);
    KYRDocument& operator=(const KYRDocument&) = delete;

    HRESULT STDMETHODCALLTYPE GetTitle(BSTR* title) override;
    HRESULT STDMETHODCALLTYPE GetFlag(VARIANT_BOOL* flag) override;
    HRESULT STDMETHODCALLTYPE Close() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSecondaryObject(IUnknown** object) override;
    HRESULT STDMETHODCALLTYPE GetAuxiliaryObject(IUnknown** object) override;
    HRESULT STDMETHODCALLTYPE GetFrameworkDocument(IUnknown** document) override;
    HRESULT STDMETHODCALLTYPE GetPersistInterfaces(ULONG selectorA, ULONG selectorB, IUnknown** first,
                                                   IUnknown** second) override;
    HRESULT STDMETHODCALLTYPE SetDocumentName(LONG reserved, ZEL::IZELString* name) override;
    HRESULT STDMETHODCALLTYPE GetDocumentName(LONG reserved, ZEL::IZELString** name) override;
    HRESULT STDMETHODCALLTYPE GetDocumentValue(LONG* value) override;
    HRESULT STDMETHODCALLTYPE SetDocumentValue(LONG value) override;
    HRESULT STDMETHODCALLTYPE DocumentHook(LONG_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DocumentEvent(LONG_PTR, LONG_PTR, LONG_PTR, ULONG, LONG_PTR) override {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DocumentHookA(LONG_PTR, LONG_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DocumentHookB(LONG_PTR, LONG_PTR) override { return S_OK; }

    // The site's observer first, then the document's own table.
    HRESULT STDMETHODCALLTYPE Subscribe(IKYRObservable* source) override;
    HRESULT STDMETHODCALLTYPE Notify(IUnknown* source, ULONG key, LONG_PTR reserved,
                                     const void* data) override;
    // The document's entries and children first; what they do not take goes to the site.
    HRESULT STDMETHODCALLTYPE HandleMessage(IKYRMessage* message) override;

    // Makes the text the title and tells the site's event source (0x80050000, with the host document's
    // link and the old title's characters).
    void SetTitle(const ZEL::String& title);

    ULONG CreationFlags() const { return creationFlags_; }

    // The object the site's document link answers, asked for while none is known; no reference taken.
    IUnknown* GetLinkedObject();
    // Marks the document as saved through the site's document link.
    void MarkClean();
    // Fires an event through the site's event source, when the site has one.
    void FireSiteEvent(ULONG code, const void* data);

protected:
    ~KYRDocument() override;

    // A document is no class object: the site is never asked for one in its name.
    HRESULT QueryFallback(REFIID iid, void** object) override;

    IUnknown* Site() const { return site_; }
    ICustomDocClass* OwnerClass() const { return ownerClass_; }
    IDocumentClass* OwnerDocumentClass() const { return ownerDocumentClass_; }
    IKYRDocumentLink* HostDocumentLink() const { return hostDocumentLink_; }
    IMessageHandler* SiteMessageHandler() { return FromSite(siteMessageHandler_); }
    IObserver* SiteObserver() { return FromSite(siteObserver_); }
    IKYRObservable* SiteObservable() { return FromSite(siteObservable_); }
    IKYRDocumentLink* SiteDocumentLink() { return FromSite(siteDocumentLink_); }
    IKYRFrameworkDocument* SiteFrameworkDocument() { return FromSite(siteFrameworkDocument_); }
    // Fires code through the site's event source with the host document's link and the old text.
    void FireDocumentEvent(ULONG code, const ZEL::String& oldText);

private:
    // A site interface, asked for while it is null and kept without a reference.
    template <class I> I* FromSite(I*& field) {
        if (!field && site_) {
            site_->QueryInterface(KYR::IidOf<I>(), reinterpret_cast<void**>(&field));
            if (field)
                field->Release();
        }
        return field;
    }

    IUnknown* site_ = nullptr;
    ULONG creationFlags_;
    LONG documentValue_ = 0;
    ZEL::String documentName_;
    ZEL::String title_;
    IMessageHandler* siteMessageHandler_ = nullptr;
    IObserver* siteObserver_ = nullptr;
    IKYRObservable* siteObservable_ = nullptr;
    IKYRDocumentLink* siteDocumentLink_ = nullptr;
    IKYRFrameworkDocument* siteFrameworkDocument_ = nullptr;
    IUnknown* linkedObject_ = nullptr;
    IKYRDocumentLink* hostDocumentLink_ = nullptr;
    ICustomDocClass* ownerClass_ = nullptr;
    IDocumentClass* ownerDocumentClass_ = nullptr;
};

namespace KYR {
// Raised through a document's site when its title changes.
inline constexpr ULONG DocumentTitleChangedEvent = 0x80050000;
// Raised through a document's site when the path of a document kept in a file of its own changes.
inline constexpr ULONG DocumentPathChangedEvent = 0x80050001;
} // namespace KYR
