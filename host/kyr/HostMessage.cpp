/*
 * Reads back the content that the message copied when it was made; nothing here changes it.
 */
#include "host/kyr/HostMessage.h"
#include "framework/OutValue.h"

namespace Kyr {

HRESULT STDMETHODCALLTYPE HostMessage::GetKey(ULONG* key) {
    return HandOutValue(content_.key, key);
}

HRESULT STDMETHODCALLTYPE HostMessage::GetValue(ULONG index, LONG* value) {
    if (!value)
        return E_POINTER;
    *value = 0;
    // Valid indexes are 0 to 2; unused values read as 0.
    if (index >= 3)
        return E_INVALIDARG;
    *value = content_.values[index];
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HostMessage::GetText(ZEL::IZELString** text) {
    // hasText tells a message without text, which gives null, from one whose text is empty.
    return HandOutValue(content_.hasText ? content_.text.GetInterface() : nullptr, text);
}

} // namespace Kyr
