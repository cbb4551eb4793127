// Framework messages: the message objects, the handlers they are offered to, the service that creates
// them, the host's message factory and the containers that store messages under keys.
#pragma once

#include "framework/interfaces/Guid.h"

namespace ZEL {
struct IZELString;
}

// A framework message, created by the message service with its id, flags, three values and payload.
struct IKYRMessage : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetId(ULONG* id) = 0;
    // The flags given at creation; bit 3 asks that the message is not handed back to its sender.
    virtual HRESULT STDMETHODCALLTYPE GetFlags(ULONG* flags) = 0;
    // The payload address given at creation (null when there is none); the creator owns the payload.
    virtual HRESULT STDMETHODCALLTYPE GetData(const void** data) = 0;
    // One of the three values given at creation (index 0 to 2); E_INVALIDARG for any other index.
    virtual HRESULT STDMETHODCALLTYPE GetValue(ULONG index, LONG_PTR* value) = 0;
    // The point of a point message; (0, 0) for the others.
    virtual HRESULT STDMETHODCALLTYPE GetPoint(POINT* point) = 0;
    // Stamps the identity of the sender that is sending the message (null clears it).
    virtual HRESULT STDMETHODCALLTYPE SetSender(const void* sender) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsFromSender(const void* sender, VARIANT_BOOL* result) = 0;
};
KYR_DECLARE_IID(IKYRMessage, "6b653c69-205a-4b77-962f-f5a9c64880fc");

// Takes framework messages: HandleMessage answers 1 when the message was handled, 0 when not.
struct ISimpleMessageHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE HandleMessage(IKYRMessage* message) = 0;
};
KYR_DECLARE_IID(ISimpleMessageHandler, "63910efa-3ffe-492c-9602-1b97f14d0cb9");

// A message handler in a tree: a parent offers messages to its children; every handler sends in the
// name of the sender that GetSender reports.
struct IMessageHandler : ISimpleMessageHandler {
    virtual HRESULT STDMETHODCALLTYPE AddHandler(IMessageHandler* child) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveHandler(IMessageHandler* child) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetParent(IMessageHandler* parent) = 0;
    // The handler in whose name this one sends, with a reference for the caller.
    virtual HRESULT STDMETHODCALLTYPE GetSender(IMessageHandler** sender) = 0;
};
KYR_DECLARE_IID(IMessageHandler, "c18c6dab-e6da-4ea6-8439-5fee290be1e9");

// Creates framework messages; each is handed out with one reference for the caller.
struct IKYRMessageService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateMessage(ULONG id, ULONG flags, LONG_PTR a, LONG_PTR b, LONG_PTR c,
                                                    const void* payload, IKYRMessage** message) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreatePointMessage(ULONG id, ULONG flags, LONG_PTR a, LONG_PTR b,
                                                         LONG_PTR c, LONG x, LONG y,
                                                         IKYRMessage** message) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateEmptyMessage(ULONG id, ULONG flags, LONG_PTR a, LONG_PTR b,
                                                         LONG_PTR c, IKYRMessage** message) = 0;
};
KYR_DECLARE_IID(IKYRMessageService, "d2a66367-18ce-415e-aa3f-7ace1463070f");

// A host message: a key with up to three values and a text.
struct IKYRHostMessage : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetKey(ULONG* key) = 0;
    // Value 0 to 2; E_INVALIDARG for any other index.
    virtual HRESULT STDMETHODCALLTYPE GetValue(ULONG index, LONG* value) = 0;
    // The text, with a reference for the caller; null when the message has none.
    virtual HRESULT STDMETHODCALLTYPE GetText(ZEL::IZELString** text) = 0;
};
KYR_DECLARE_IID(IKYRHostMessage, "5b00b6cf-e9e1-456b-9fae-597fa5e35667");

// The host's factory of host messages; each is handed out with one reference for the caller.
struct IMessageFactory : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateTextMessage(ZEL::IZELString* text, LONG value,
                                                        IKYRHostMessage** message) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreatePairMessage(LONG a, LONG b, IKYRHostMessage** message) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateTripleMessage(LONG a, LONG b, LONG c,
                                                          IKYRHostMessage** message) = 0;
    // A message for a key and two words, answered as the interface asked for.
    virtual HRESULT STDMETHODCALLTYPE CreateKeyedMessage(ULONG key, ULONG w1, ULONG w2, REFIID iid,
                                                         void** message) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateMixedMessage(LONG a, ZEL::IZELString* text, LONG b,
                                                         IKYRHostMessage** message) = 0;
};
KYR_DECLARE_IID(IMessageFactory, "bd507872-bcbb-4ee8-9a81-ca233dca370a");

// Objects kept under keys, for example stored messages.
struct IKYRObjectContainer : IUnknown {
    // The object under the key with a reference for the caller; null when there is none.
    virtual HRESULT STDMETHODCALLTYPE GetObject(ULONG key, IUnknown** object) = 0;
    // The objects whose keys are of one family.
    virtual HRESULT STDMETHODCALLTYPE EnumObjects(USHORT family, IEnumUnknown** objects) = 0;
};
KYR_DECLARE_IID(IKYRObjectContainer, "cfaf2c3a-7617-4b9a-97bd-135dfbf2a273");
