// The description of a file type that an extension gives the host: its extension, display name, key and
// two values.
#pragma once

#include "framework/COMDebugClass.h"
#include "framework/MessageIds.h"
#include "framework/interfaces/KyrFileTypes.h"
#include "utility/ComObject.h"
#include "utility/String.h"

// Answers IDocFileDescr, also for IUnknown; the last Release deletes the descriptor.
class KYRFileDesriptor : public ZEL::ComObject<ZEL::HeapLifetime<>, ZEL::InterfacesOf<IDocFileDescr>,
                                               IDocFileDescr, COMDebugClass> {
public:
    KYRFileDesriptor(KYRId messageClassId, const ZEL::String& extension, const ZEL::String& typeName,
                     ULONG value1, ULONG value2);

    HRESULT STDMETHODCALLTYPE GetExtension(ZEL::IZELString** extension) override;
    HRESULT STDMETHODCALLTYPE GetTypeName(ZEL::IZELString** name) override;
    HRESULT STDMETHODCALLTYPE GetValue1(ULONG* value) override;
    HRESULT STDMETHODCALLTYPE GetMessageClassId(ULONG* id) override;
    HRESULT STDMETHODCALLTYPE GetValue2(ULONG* value) override;

protected:
    ~KYRFileDesriptor() override = default;

    ZEL::String extension;
    ZEL::String typeName;
    KYRId messageClassId;
    ULONG value1;
    ULONG value2;
};
