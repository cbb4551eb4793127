// The framework object's interfaces: class registry, message registry, event service, dispatcher and the
// framework's own event source. One object in Kyr.dll answers all of them under CLSID_KYRFrameWork.
#pragma once

#include "framework/interfaces/Guid.h"
#include "framework/interfaces/KyrEvents.h"
#include "framework/interfaces/KyrMessages.h"

struct IKYRClassObject;
namespace ZEL {
struct IZELString;
}

inline constexpr GUID CLSID_KYRFrameWork = KYR::MakeGuid("7b6c3098-9c18-4af2-a4b8-728d15cd8020");

struct IKYRClassRegistry : IUnknown {
    // A service of the host by its 32-bit key; *service stays null when there is none.
    virtual HRESULT STDMETHODCALLTYPE GetService(ULONG key, REFIID iid, void** service) = 0;
    // Keeps a reference on the class object for the life of the framework.
    virtual HRESULT STDMETHODCALLTYPE RegisterClassObject(IKYRClassObject* object) = 0;
    // The registered class objects, in registration order (the host lists them).
    virtual HRESULT STDMETHODCALLTYPE GetClassObjectCount(ULONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClassObjectAt(ULONG index, IKYRClassObject** object) = 0;
};
KYR_DECLARE_IID(IKYRClassRegistry, "5acc13e7-57e2-4fbc-82c5-2e001bab8846");

struct IKYRMessageRegistry : IUnknown {
    // The 16-bit family number of a family GUID, stable and distinct within a process.
    virtual HRESULT STDMETHODCALLTYPE GetFamily(REFGUID family, USHORT* number) = 0;
    // The display text of a message id; *text starts out null.
    virtual HRESULT STDMETHODCALLTYPE GetIdText(LONG reserved, ULONG id, ZEL::IZELString** text) = 0;
    // A framework value object holding a text (it answers IKYRTextValue); *value starts out null.
    virtual HRESULT STDMETHODCALLTYPE CreateTextValue(LONG reserved, ZEL::IZELString* text,
                                                      IUnknown** value) = 0;
};
KYR_DECLARE_IID(IKYRMessageRegistry, "e51f28fc-707e-452f-8003-7b0c60cf1d4c");

// A framework value object made from a text.
struct IKYRTextValue : IUnknown {
    // The text, with a reference for the caller.
    virtual HRESULT STDMETHODCALLTYPE GetText(ZEL::IZELString** text) = 0;
};
KYR_DECLARE_IID(IKYRTextValue, "2a6cfd87-0c2a-427d-a932-34c05d7a8b61");

struct IKYREventService : IUnknown {
    // Takes the observer off every event source of the process.
    virtual HRESULT STDMETHODCALLTYPE RemoveObserver(IObserver* observer) = 0;
};
KYR_DECLARE_IID(IKYREventService, "9bc0bc0a-b656-43f9-afb9-57e049365c30");

struct IKYRMessageDispatcher : IUnknown {
    // Hands the message to the target handler; the result is the handler's answer (1 handled, 0 not).
    virtual HRESULT STDMETHODCALLTYPE Dispatch(IKYRMessage* message, IMessageHandler* target) = 0;
};
KYR_DECLARE_IID(IKYRMessageDispatcher, "68c90ec5-d57a-4997-b050-ca92557d5f41");
