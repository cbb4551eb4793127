/*
 * Makes a new object for any non-null class id; the id is not looked up or stored, so all classes
 * get the same kind of object.
 */
#include "host/kyr/DocumentService.h"
#include "utility/ComObject.h"

namespace Kyr {

namespace {

// A framework object of a class: it only counts its references.
class FrameworkObject final : public ZEL::HeapObject<IUnknown> {
    ~FrameworkObject() override = default;
};

} // namespace

DocumentService& DocumentService::Instance() {
    static DocumentService* service = new DocumentService;
    return *service;
}

HRESULT STDMETHODCALLTYPE DocumentService::Create(const GUID* classId, IUnknown*, LONG_PTR,
                                                  IUnknown** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // The output is already null here, so a caller that gets this error holds no stale pointer.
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
