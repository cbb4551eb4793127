// The framework's half of an extension document: the document hands it what it does not handle itself.
// The site never asks the document back, and hands the document's events on to the host document.
#pragma once

#include "framework/interfaces/KyrCustomDocuments.h"
#include "framework/interfaces/KyrDocuments.h"
#include "framework/interfaces/KyrFramework.h"
#include "utility/ComObject.h"

namespace Kyr {

class DocumentSite final
    : public ZEL::ComObject<
          ZEL::HeapLifetime<1>,
          ZEL::InterfaceTable<
              ZEL::Interface<IMessageHandler, IUnknown, ISimpleMessageHandler>,
              ZEL::InterfacesOf<IObserver, IKYRObservable, IKYRDocumentLink, IKYRFrameworkDocument>>,
          IMessageHandler, IObserver, IKYRObservable, IKYRDocumentLink, IKYRFrameworkDocument> {
public:
    // Holds the host document (it may be null) for the life of the site; comes with one reference.
    explicit DocumentSite(IUnknown* hostDocument);

    // Of the document's messages the site takes one: an extension's request to autosave, which saves
    // the host document to its own file (1: handled). Its events go on to the host document.
    HRESULT STDMETHODCALLTYPE HandleMessage(IKYRMessage* message) override;
    HRESULT STDMETHODCALLTYPE AddHandler(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveHandler(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetParent(IMessageHandler*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetSender(IMessageHandler** sender) override;
    HRESULT STDMETHODCALLTYPE Subscribe(IKYRObservable*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Notify(IUnknown*, ULONG, LONG_PTR, const void*) override { return S_OK; }

    // The host document's event source.
    HRESULT STDMETHODCALLTYPE Fire(ULONG key, const void* data) override;
    HRESULT STDMETHODCALLTYPE AttachObserver(IObserver* observer) override;
    HRESULT STDMETHODCALLTYPE RemoveObserver(IObserver* observer) override;
    HRESULT STDMETHODCALLTYPE AddObserver(IObserver* observer, ULONG key, LONG reserved) override;

    // The host document is the linked object and the parent document; modification goes to its link.
    HRESULT STDMETHODCALLTYPE GetLinkedObject(IUnknown** object) override;
    HRESULT STDMETHODCALLTYPE GetParentDocument(IUnknown** document) override;
    HRESULT STDMETHODCALLTYPE SetModified(SHORT modified) override;

private:
    ~DocumentSite() override;
    IKYRObservable* HostEvents() const;

    IUnknown* hostDocument_;
};

class DocumentSiteService final : public ZEL::StaticObject<IKYRDocumentSiteService> {
public:
    static DocumentSiteService& Instance();

    HRESULT STDMETHODCALLTYPE CreateSite(ICustomDocClass* owner, IUnknown* hostDocument,
                                         ICustomDocument2* document, VARIANT_BOOL flag,
                                         IUnknown** site) override;

private:
    DocumentSiteService() = default;
};

} // namespace Kyr
