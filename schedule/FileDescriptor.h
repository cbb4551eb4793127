// The description of a file type that an extension gives the host: its extension, display name, key and
// two values.
#pragma once

#include "framework/COMDebugClass.h"
#include "framework/MessageIds.h"
#include "framework/interfaces/KyrFileTypes.h"
#include "utility/String.h"

class KYRFileDesriptor : public IDocFileDescr, public COMDebugClass {
public:
    KYRFileDesriptor(KYRId messageClassId, const ZEL::String& extension, const ZEL::String& typeName,
                     ULONG value1, ULONG value2);

    // IDocFileDescr, also for IUnknown.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    // A plain count, single-threaded like the host's calls; the last Release deletes the descriptor.
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetExtension(ZEL::IZELString** extension) override;
    HRESULT STDMETHODCALLTYPE GetTypeName(ZEL::IZELString** name) override;
    HRESULT STDMETHODCALLTYPE GetValue1(ULONG* value) override;
    HRESULT STDMETHODCALLTYPE GetMessageClassId(ULONG* id) override;
    HRESULT STDMETHODCALLTYPE GetValue2(ULONG* value) override;

protected:
    ~KYRFileDesriptor() override = default;

    ULONG refs = 0;
    ZEL::String extension;
    ZEL::String typeName;
    KYRId messageClassId;
    ULONG value1;
    ULONG value2;
};
