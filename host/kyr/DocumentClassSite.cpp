#include "host/kyr/DocumentClassSite.h"

namespace Kyr {

DocClassSiteService& DocClassSiteService::Instance() {
    static DocClassSiteService* service = new DocClassSiteService;
    return *service;
}

HRESULT STDMETHODCALLTYPE DocClassSiteService::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == KYR::IidOf<IKYRDocClassSiteService>()) {
        *object = static_cast<IKYRDocClassSiteService*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE DocClassSiteService::CreateSite(IUnknown** site, ICustomDocClass*, LONG) {
    if (!site)
        return E_POINTER;
    *site = nullptr;
    try {
        *site = static_cast<IDocumentClass*>(new DocumentClassSite);
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

} // namespace Kyr
