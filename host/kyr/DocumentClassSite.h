// The framework's half of a document class. It leaves every command to the class's own table and never
// asks the class back.
#pragma once

#include "utility/ComObject.h"
#include "framework/interfaces/KyrCommands.h"
#include "framework/interfaces/KyrCustomDocuments.h"

namespace Kyr {

// Holds no state: notifications are accepted and dropped, and commands are declined. One site
// therefore behaves like any other, whatever was called on it before.
class DocumentClassSite final : public ZEL::HeapObject<IDocumentClass, IKYRCommandHandler> {
public:
    HRESULT STDMETHODCALLTYPE HostOperation1(LONG_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE HostOperation2(LONG_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE HostOperation3(LONG_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE HostOperation4(LONG_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE HostOperation5(LONG_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE HostOperation6(LONG_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE HostOperation7(LONG_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE HostOperation8(LONG_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE HostOperation9(LONG_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE HostOperation10(LONG_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE HostOperation11(LONG_PTR) override { return S_OK; }
    // The document is neither stored nor referenced, so ClearCurrentDocument has nothing to give
    // back.
    HRESULT STDMETHODCALLTYPE SetCurrentDocument(IUnknown*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE HostOperation13(VARIANT_BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ClearCurrentDocument(IUnknown*) override { return S_OK; }

    // S_FALSE is a success code, so FAILED() does not catch it. A caller must compare with S_FALSE
    // to learn that the command was not taken here.
    HRESULT STDMETHODCALLTYPE Execute(ULONG) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE QueryState(ULONG, IKYRCommandState*) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE ExecuteEx(ULONG, LONG, LONG_PTR, LONG_PTR) override { return S_FALSE; }

private:
    // Private, so that no outside code can delete a site or put one on the stack; its life is
    // ruled by its references.
    ~DocumentClassSite() override = default;
};

class DocClassSiteService final : public ZEL::StaticObject<IKYRDocClassSiteService> {
public:
    static DocClassSiteService& Instance();

    // The caller owns the reference it receives. Owner and argument are ignored, so a site never
    // keeps its class alive.
    HRESULT STDMETHODCALLTYPE CreateSite(IUnknown** site, ICustomDocClass* owner, LONG argument) override;

private:
    // Private, which leaves Instance as the only way to the service.
    DocClassSiteService() = default;
};

} // namespace Kyr
