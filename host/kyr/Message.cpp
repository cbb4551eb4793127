/*
 * Gives read access to the content a message was made with, plus a sender that can be set later
 * and is compared here but not dereferenced.
 */
#include "host/kyr/Message.h"
#include "framework/OutValue.h"

namespace Kyr {

HRESULT STDMETHODCALLTYPE Message::GetId(ULONG* id) {
    return HandOutValue(content_.id, id);
}

HRESULT STDMETHODCALLTYPE Message::GetFlags(ULONG* flags) {
    return HandOutValue(content_.flags, flags);
}

HRESULT STDMETHODCALLTYPE Message::GetData(const void** data) {
    return HandOutValue(content_.payload, data);
}

HRESULT STDMETHODCALLTYPE Message::GetValue(ULONG index, LONG_PTR* value) {
    if (!value)
        return E_POINTER;
    *value = 0;
    // Values are numbered 0 to 2; index 3 fails, with 0 already stored for the caller.
    if (index >= 3)
        return E_INVALIDARG;
    *value = content_.values[index];
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Message::GetPoint(POINT* point) {
    return HandOutValue(content_.point, point);
}

HRESULT STDMETHODCALLTYPE Message::SetSender(const void* sender) {
    sender_ = sender;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Message::IsFromSender(const void* sender, VARIANT_BOOL* result) {
    // A message without a sender answers false even when asked about null.
    return HandOutValue(sender_ && sender_ == sender ? VARIANT_TRUE : VARIANT_FALSE, result);
}

} // namespace Kyr
