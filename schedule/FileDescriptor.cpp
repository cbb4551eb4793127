#include "schedule/FileDescriptor.h"
#include "framework/OutValue.h"

KYRFileDesriptor::KYRFileDesriptor(KYRId messageClassId, const ZEL::String& extension,
                                   const ZEL::String& typeName, ULONG value1, ULONG value2)
    : extension(extension), typeName(typeName), messageClassId(messageClassId), value1(value1),
      value2(value2) {}

HRESULT STDMETHODCALLTYPE KYRFileDesriptor::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != KYR::IidOf<IDocFileDescr>())
        return E_NOINTERFACE;
    *object = static_cast<IDocFileDescr*>(this);
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE KYRFileDesriptor::AddRef() {
    return ++refs;
}

ULONG STDMETHODCALLTYPE KYRFileDesriptor::Release() {
    const ULONG left = --refs;
    if (left == 0)
        delete this;
    return left;
}

HRESULT STDMETHODCALLTYPE KYRFileDesriptor::GetExtension(ZEL::IZELString** text) {
    return HandOutString(extension, text);
}

HRESULT STDMETHODCALLTYPE KYRFileDesriptor::GetTypeName(ZEL::IZELString** name) {
    return HandOutString(typeName, name);
}

HRESULT STDMETHODCALLTYPE KYRFileDesriptor::GetValue1(ULONG* value) {
    return HandOutValue(value1, value);
}

HRESULT STDMETHODCALLTYPE KYRFileDesriptor::GetMessageClassId(ULONG* id) {
    return HandOutValue(messageClassId.value, id);
}

HRESULT STDMETHODCALLTYPE KYRFileDesriptor::GetValue2(ULONG* value) {
    return HandOutValue(value2, value);
}
