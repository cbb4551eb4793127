#include "host/kyr/Message.h"

namespace Kyr {

HRESULT STDMETHODCALLTYPE Message::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == KYR::IidOf<IKYRMessage>()) {
        *object = static_cast<IKYRMessage*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE Message::AddRef() {
    return static_cast<ULONG>(++references_);
}

ULONG STDMETHODCALLTYPE Message::Release() {
    LONG count = --references_;
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

HRESULT STDMETHODCALLTYPE Message::GetId(ULONG* id) {
    if (!id)
        return E_POINTER;
    *id = content_.id;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Message::GetFlags(ULONG* flags) {
    if (!flags)
        return E_POINTER;
    *flags = content_.flags;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Message::GetData(const void** data) {
    if (!data)
        return E_POINTER;
    *data = content_.payload;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Message::GetValue(ULONG index, LONG_PTR* value) {
    if (!value)
        return E_POINTER;
    *value = 0;
    if (index >= 3)
        return E_INVALIDARG;
    *value = content_.values[index];
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Message::GetPoint(POINT* point) {
    if (!point)
        return E_POINTER;
    *point = content_.point;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Message::SetSender(const void* sender) {
    sender_ = sender;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Message::IsFromSender(const void* sender, VARIANT_BOOL* result) {
    if (!result)
        return E_POINTER;
    *result = sender_ && sender_ == sender ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

} // namespace Kyr
