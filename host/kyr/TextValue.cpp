#include "host/kyr/TextValue.h"
#include "framework/OutValue.h"

namespace Kyr {

HRESULT STDMETHODCALLTYPE TextValue::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == KYR::IidOf<IKYRTextValue>()) {
        *object = static_cast<IKYRTextValue*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE TextValue::AddRef() {
    return static_cast<ULONG>(++references_);
}

ULONG STDMETHODCALLTYPE TextValue::Release() {
    LONG count = --references_;
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

HRESULT STDMETHODCALLTYPE TextValue::GetText(ZEL::IZELString** text) {
    return HandOutValue(text_.GetInterface(), text);
}

} // namespace Kyr
