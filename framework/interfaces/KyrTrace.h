// The host's debug trace sink.
#pragma once

#include "framework/interfaces/Guid.h"

namespace ZEL {
// A forward declaration is enough, as Trace only takes a pointer; code that builds the text needs
// ZELString.h.
struct IZELString;
}

inline constexpr GUID CLSID_KYRTraceSink = KYR::MakeGuid("371b5095-e622-4971-8523-a4d4e80856bb");

struct IKYRTraceSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Trace(ZEL::IZELString* text) = 0;
};
KYR_DECLARE_IID(IKYRTraceSink, "935dcfb5-c07b-4024-9982-06f5656c8166");
