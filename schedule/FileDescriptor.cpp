/*
 * Keeps the five values given at construction and hands each out through its own getter, without
 * changing them afterwards.
 */
#include "schedule/FileDescriptor.h"
#include "framework/OutValue.h"

// The strings are stored as members, so the getters do not depend on the constructor's arguments
// still existing.
KYRFileDesriptor::KYRFileDesriptor(KYRId messageClassId, const ZEL::String& extension,
                                   const ZEL::String& typeName, ULONG value1, ULONG value2)
    : extension(extension), typeName(typeName), messageClassId(messageClassId), value1(value1),
      value2(value2) {}

HRESULT STDMETHODCALLTYPE KYRFileDesriptor::GetExtension(ZEL::IZELString** text) {
    return HandOutString(extension, text);
}

HRESULT STDMETHODCALLTYPE KYRFileDesriptor::GetTypeName(ZEL::IZELString** name) {
    return HandOutString(typeName, name);
}

HRESULT STDMETHODCALLTYPE KYRFileDesriptor::GetValue1(ULONG* value) {
    return HandOutValue(value1, value);
}

// The id leaves as its plain ULONG value, since the interface does not use the KYRId wrapper.
HRESULT STDMETHODCALLTYPE KYRFileDesriptor::GetMessageClassId(ULONG* id) {
    return HandOutValue(messageClassId.value, id);
}

HRESULT STDMETHODCALLTYPE KYRFileDesriptor::GetValue2(ULONG* value) {
    return HandOutValue(value2, value);
}
