// The framework's base of document classes: the class object through which the host makes one extension
// document per host document.
#pragma once

#include "framework/EventHandler.h"
#include "framework/MessageIds.h"
#include "framework/interfaces/KyrCustomDocuments.h"
#include "framework/IUnknownArray.h"
#include "utility/ComObject.h"
#include "utility/String.h"

// Answers IKYRClassObject and ICustomDocClass (also as IUnknown) and the event-handler parts; the site
// everything else. The last Release deletes the class.
class KYRDocumentClassBase
    : public ZEL::ComObject<ZEL::HeapLifetime<>,
                            ZEL::InterfaceTable<ZEL::Interface<ICustomDocClass, IUnknown, IKYRClassObject>,
                                                KYRHandlerInterfaces>,
                            ICustomDocClass, KYREventHandlerT<1>> {
public:
    // Makes the class's site through the document-class site service.
    KYRDocumentClassBase(const wchar_t* name, const GUID& documentClsid, const GUID& classId,
                         KYRId messageClassId, ULONG classValue, LONG siteArgument);
    KYRDocumentClassBase(const KYRDocumentClassBase&) = delete;
    KYRDocumentClassBase& operator=(const KYRDocumentClassBase&) = delete;

    HRESULT STDMETHODCALLTYPE GetMessageClassId(ULONG* id) override;
    HRESULT STDMETHODCALLTYPE GetClassID(GUID* clsid) override;
    // The display name (GetDisplayName), so that a class that overrides it changes both.
    HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override { return GetDisplayName(name); }
    // S_OK for the class's own id object or an equal id; S_FALSE otherwise, also for null.
    HRESULT STDMETHODCALLTYPE IsClassID(const GUID* clsid) override;

    HRESULT STDMETHODCALLTYPE GetDisplayName(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE GetClassValue(ULONG* value) override;
    // Makes the framework object of the class, with the class's command handler as owner; S_OK always.
    HRESULT STDMETHODCALLTYPE Initialize(LONG_PTR argument) override;
    HRESULT STDMETHODCALLTYPE ReservedNotify(LONG_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetDocumentClsid(GUID* clsid) override;

    // The site's command handler first: what it answers S_OK to is done; the rest goes to the own table.
    HRESULT STDMETHODCALLTYPE Execute(ULONG id) override;
    HRESULT STDMETHODCALLTYPE QueryState(ULONG id, IKYRCommandState* state) override;
    HRESULT STDMETHODCALLTYPE ExecuteEx(ULONG id, LONG kind, LONG_PTR a, LONG_PTR b) override;

    // The document service's object of the class, with one reference for the caller; null on failure.
    static IUnknown* CreateFrameworkObject(const GUID& classGuid, IUnknown* owner, LONG_PTR argument);

    IUnknown* FrameworkObject() const { return frameworkObject_; }
    IDocumentClass* SiteDocumentClass() const { return siteDocumentClass_; }
    const GUID& DocumentClsid() const { return *documentClsid_; }

protected:
    ~KYRDocumentClassBase() override;

    HRESULT QueryFallback(REFIID iid, void** object) override;

    // Makes the class's framework object with the command handler as owner.
    virtual void MakeFrameworkObject(IKYRCommandHandler* handler, LONG_PTR argument) = 0;
    // Keeps the object (a reference is added) in place of the previous one; null keeps the previous one.
    void SetFrameworkObject(IUnknown* object);

    IUnknown* Site() const { return site_; }

private:
    IKYRCommandHandler* SiteCommandHandler() const;

    IDocumentClass* siteDocumentClass_ = nullptr;
    IUnknown* site_ = nullptr;
    IUnknown* frameworkObject_ = nullptr;
    // Commands the class owns; released with it.
    InterfaceArray<IKYRCommand> commands_;
    ZEL::String name_;
    const GUID* documentClsid_;
    const GUID* classId_;
    KYRId messageClassId_;
    ULONG classValue_;
};

// The document class of documents of type D, which D builds from (host document, owner class, flags).
template <class D> class KYRDocumentClass : public KYRDocumentClassBase {
public:
    using KYRDocumentClassBase::KYRDocumentClassBase;

    HRESULT STDMETHODCALLTYPE CreateDocument(LONG, IUnknown* hostDocument, ULONG flags,
                                             ICustomDocument** document, LONG) override {
        if (!document)
            return E_POINTER;
        *document = nullptr;
        return KYRGuarded(E_OUTOFMEMORY, [&] {
            D* made = new D(hostDocument, this, flags);
            *document = made;
            made->AddRef();
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE ReservedQuery(LONG_PTR) override { return E_NOTIMPL; }

protected:
    void MakeFrameworkObject(IKYRCommandHandler* handler, LONG_PTR argument) override {
        IUnknown* object = CreateFrameworkObject(DocumentClsid(), handler, argument);
        SetFrameworkObject(object);
        if (object)
            object->Release();
    }
};
