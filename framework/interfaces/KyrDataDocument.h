// A host data document as the framework's windows see it: its hardware, content and channels.
#pragma once

#include "framework/interfaces/Guid.h"

struct IKYRHardware;
struct IKYRChannelCollection;
namespace ZEL {
struct IZELString;
}

struct IKYRDataDocument : IUnknown {
    // Null when the document has no recording hardware.
    virtual HRESULT STDMETHODCALLTYPE GetHardware(IKYRHardware** hardware) = 0;
    // An object that answers IKYRContentObject.
    virtual HRESULT STDMETHODCALLTYPE GetContentObject(LONG reserved, IUnknown** content) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetChannelCount(LONG reserved, LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetChannels(IKYRChannelCollection** channels) = 0;
};
KYR_DECLARE_IID(IKYRDataDocument, "fa358942-8021-4ba5-99b3-c683c4c4bc6e");

struct IKYRHardware : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE IsSampling(LONG reserved, SHORT* sampling) = 0;
    virtual HRESULT STDMETHODCALLTYPE CanSample(LONG reserved, SHORT* can, BSTR* reason) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsReady(LONG reserved, SHORT* ready) = 0;
};
KYR_DECLARE_IID(IKYRHardware, "5cfc1218-ec96-4d54-b8de-e6358707d26a");

struct IKYRContentObject : IUnknown {
    // Empties the document: no records and no comments; the settings stay.
    virtual HRESULT STDMETHODCALLTYPE Reset(LONG reserved) = 0;
};
KYR_DECLARE_IID(IKYRContentObject, "01c3a2b3-2085-4a65-bda5-f1b618d50fc4");

struct IKYRChannelCollection : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetChannelTitle(ULONG selector1, LONG channel, ULONG selector2,
                                                      ZEL::IZELString** title) = 0;
};
KYR_DECLARE_IID(IKYRChannelCollection, "b5b74ca3-5783-4506-b401-322a9b1ba2e8");

// The host's document interface that a window asks its message target for.
struct IKYRHostDocument : IUnknown {};
KYR_DECLARE_IID(IKYRHostDocument, "9319a885-1ea0-437e-8afb-10649357164f");
