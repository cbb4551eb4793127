/*
 * Implements a class object that shares its work with a site made in the constructor. An interface
 * the class's own table lacks is asked of the site, while a command goes to the site first and
 * reaches the own event map unless the site answers S_OK. Initialize builds the framework object
 * through the derived class's MakeFrameworkObject, which is expected to hand it to
 * SetFrameworkObject. Without a site the class works from its own table alone.
 */
#include "framework/DocumentClassBase.h"
#include "framework/DocumentService.h"
#include "framework/OutValue.h"

// Both ids are kept as addresses, so the GUID objects passed in must outlive the class.
KYRDocumentClassBase::KYRDocumentClassBase(const wchar_t* name, const GUID& documentClsid,
                                           const GUID& classId, KYRId messageClassId, ULONG classValue,
                                           LONG siteArgument)
    : name_(name), documentClsid_(&documentClsid), classId_(&classId), messageClassId_(messageClassId),
      classValue_(classValue) {
    // Calls of the framework while the site is made cannot destroy the half-built class.
    ConstructionHold hold(*this);
    IKYRDocClassSiteService* sites = nullptr;
    // A missing registry or service leaves site_ null, and construction goes on without it.
    if (IKYRClassRegistry* registry = KYRGetClassRegistry())
        registry->GetService(KYR::DocumentClassSiteKey, KYR::IidOf<IKYRDocClassSiteService>(),
                             reinterpret_cast<void**>(&sites));
    if (sites) {
        sites->CreateSite(&site_, this, siteArgument);
        sites->Release();
    }
    if (site_) {
        site_->QueryInterface(KYR::IidOf<IDocumentClass>(), reinterpret_cast<void**>(&siteDocumentClass_));
        // The reference is given back at once: siteDocumentClass_ is borrowed and relies on site_
        // staying held, so the destructor must not release it.
        if (siteDocumentClass_)
            siteDocumentClass_->Release();
    }
}

KYRDocumentClassBase::~KYRDocumentClassBase() {
    if (frameworkObject_)
        frameworkObject_->Release();
    if (site_)
        site_->Release();
    LeaveParent();
    ReleaseAllHandlers();
}

HRESULT KYRDocumentClassBase::QueryFallback(REFIID iid, void** object) {
    return site_ ? site_->QueryInterface(iid, object) : E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE KYRDocumentClassBase::GetMessageClassId(ULONG* id) {
    return HandOutValue(messageClassId_, id);
}

HRESULT STDMETHODCALLTYPE KYRDocumentClassBase::GetClassID(GUID* clsid) {
    return HandOutValue(*classId_, clsid);
}

HRESULT STDMETHODCALLTYPE KYRDocumentClassBase::IsClassID(const GUID* clsid) {
    if (clsid == classId_)
        return S_OK;
    return clsid && classId_ && *clsid == *classId_ ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE KYRDocumentClassBase::GetDisplayName(BSTR* name) {
    if (!name)
        return S_OK;
    return KYRGuarded(E_OUTOFMEMORY, [&] { return name_.ToBSTR(name); });
}

HRESULT STDMETHODCALLTYPE KYRDocumentClassBase::GetClassValue(ULONG* value) {
    return HandOutValue(classValue_, value);
}

HRESULT STDMETHODCALLTYPE KYRDocumentClassBase::Initialize(LONG_PTR argument) {
    // Exceptions end here and the answer is dropped, so a failed creation shows only in
    // FrameworkObject() staying null.
    KYRGuarded(S_OK, [&] {
        IKYRCommandHandler* handler = nullptr;
        QueryInterface(KYR::IidOf<IKYRCommandHandler>(), reinterpret_cast<void**>(&handler));
        if (handler) {
            MakeFrameworkObject(handler, argument);
            handler->Release();
        }
        return S_OK;
    });
    return S_OK;
}

HRESULT STDMETHODCALLTYPE KYRDocumentClassBase::GetDocumentClsid(GUID* clsid) {
    return HandOutValue(*documentClsid_, clsid);
}

// Returns a reference the caller must release, or null. It asks the site directly: QueryInterface
// on this object would answer with its own handler, and Execute would call itself without end.
IKYRCommandHandler* KYRDocumentClassBase::SiteCommandHandler() const {
    IKYRCommandHandler* handler = nullptr;
    if (site_)
        site_->QueryInterface(KYR::IidOf<IKYRCommandHandler>(), reinterpret_cast<void**>(&handler));
    return handler;
}

HRESULT STDMETHODCALLTYPE KYRDocumentClassBase::Execute(ULONG id) {
    return KYRGuarded(E_FAIL, [&] {
        if (IKYRCommandHandler* site = SiteCommandHandler()) {
            HRESULT answer = site->Execute(id);
            site->Release();
            // Any other answer, even a success code such as S_FALSE, is dropped, and the own
            // table's answer is returned instead.
            if (answer == S_OK)
                return S_OK;
        }
        return KYREventTable::ExecuteCommand(*this, id);
    });
}

HRESULT STDMETHODCALLTYPE KYRDocumentClassBase::QueryState(ULONG id, IKYRCommandState* state) {
    return KYRGuarded(E_FAIL, [&] {
        if (IKYRCommandHandler* site = SiteCommandHandler()) {
            HRESULT answer = site->QueryState(id, state);
            site->Release();
            if (answer == S_OK)
                return S_OK;
        }
        return KYREventTable::QueryCommandState(*this, id, state);
    });
}

HRESULT STDMETHODCALLTYPE KYRDocumentClassBase::ExecuteEx(ULONG id, LONG kind, LONG_PTR a, LONG_PTR b) {
    return KYRGuarded(E_FAIL, [&] {
        if (IKYRCommandHandler* site = SiteCommandHandler()) {
            HRESULT answer = site->ExecuteEx(id, kind, a, b);
            site->Release();
            if (answer == S_OK)
                return S_OK;
        }
        return KYREventTable::ExecuteCommandEx(*this, kind, id, a, b);
    });
}

IUnknown* KYRDocumentClassBase::CreateFrameworkObject(const GUID& classGuid, IUnknown* owner,
                                                      LONG_PTR argument) {
    IUnknown* object = nullptr;
    if (IKYRDocumentService* service = KYRDocumentService::Get())
        service->Create(&classGuid, owner, argument, &object);
    return object;
}

void KYRDocumentClassBase::SetFrameworkObject(IUnknown* object) {
    if (!object)
        return;
    // The new reference is taken before the old one is dropped, so passing the object already held
    // cannot destroy it: a count of 1 goes to 2 and back to 1.
    object->AddRef();
    if (frameworkObject_)
        frameworkObject_->Release();
    frameworkObject_ = object;
}
