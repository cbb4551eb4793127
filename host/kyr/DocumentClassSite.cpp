/*
 * Hands out a fresh, independent site on each call, through one service that is built on first use
 * and never deleted.
 */
#include "host/kyr/DocumentClassSite.h"

namespace Kyr {

DocClassSiteService& DocClassSiteService::Instance() {
    static DocClassSiteService* service = new DocClassSiteService;
    return *service;
}

HRESULT STDMETHODCALLTYPE DocClassSiteService::CreateSite(IUnknown** site, ICustomDocClass*, LONG) {
    if (!site)
        return E_POINTER;
    *site = nullptr;
    // An exception must not reach a COM caller.
    try {
        *site = static_cast<IDocumentClass*>(new DocumentClassSite);
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

} // namespace Kyr
