#include "host/kyr/DocumentService.h"

namespace Kyr {

namespace {

// A framework object of a class: it only counts its references.
class FrameworkObject final : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object)
            return E_POINTER;
        *object = iid == IID_IUnknown ? this : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        LONG count = --references_;
        if (count == 0)
            delete this;
        return static_cast<ULONG>(count);
    }

private:
    ~FrameworkObject() = default;
    LONG references_ = 1;
};

} // namespace

DocumentService& DocumentService::Instance() {
    static DocumentService* service = new DocumentService;
    return *service;
}

HRESULT STDMETHODCALLTYPE DocumentService::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == KYR::IidOf<IKYRDocumentService>()) {
        *object = static_cast<IKYRDocumentService*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE DocumentService::Create(const GUID* classId, IUnknown*, LONG_PTR,
                                                  IUnknown** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!classId)
        return E_INVALIDARG;
    try {
        *object = new FrameworkObject;
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

} // namespace Kyr
