// The host's debugging aids: the trace sink and the object information that debug events carry.
#pragma once

#include "framework/interfaces/Guid.h"

namespace ZEL {
struct IZELString;
}

inline constexpr GUID CLSID_KYRTraceSink = KYR::MakeGuid("371b5095-e622-4971-8523-a4d4e80856bb");

struct IKYRTraceSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Trace(ZEL::IZELString* text) = 0;
};
KYR_DECLARE_IID(IKYRTraceSink, "935dcfb5-c07b-4024-9982-06f5656c8166");

// What an object tells the framework's debugging aids about itself.
struct IObjInfo : IUnknown {
    // The object's text as a new BSTR (null for an empty text); a BSTR already in *name is freed.
    virtual HRESULT STDMETHODCALLTYPE GetObjectName(BSTR* name) = 0;
    // The object's narrow text.
    virtual const char* STDMETHODCALLTYPE GetObjectText() = 0;
};
KYR_DECLARE_IID(IObjInfo, "0f4e999e-582c-43bb-89a2-aa973077eaf7");

// Event codes of the object life-cycle events fired on the framework's event source. Each event's
// record is a KYRWordEvent (the object's IObjInfo) or a record of one or two values.
namespace KYR {
inline constexpr ULONG ObjectCreatedEvent = 0x80030000;
inline constexpr ULONG ObjectDestroyedEvent = 0x80030003;
} // namespace KYR
