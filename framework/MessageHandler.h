// Reference-counted message handlers that windows embed.
#pragma once

#include "framework/EventHandler.h"
#include "utility/ComObject.h"

// The handler parts answer queries; the last Release deletes the object.
class MessageHandler : public ZEL::ComObject<ZEL::HeapLifetime<>, KYRHandlerInterfaces, KYREventHandlerT<1>> {
public:
    MessageHandler() = default;
    // Joins the parent's tree (the parent then holds a reference).
    explicit MessageHandler(IMessageHandler* parent);
    // Joins the parent's tree, then sends in the name of senderTarget, or of itself when it is null.
    MessageHandler(IMessageHandler* parent, IMessageHandler* senderTarget);

    // A message that this handler's sender sent with flag bit 3 skips only the own table; the children
    // still see it.
    HRESULT STDMETHODCALLTYPE HandleMessage(IKYRMessage* message) override;
    bool Accepts(IKYRMessage*) override { return true; }

protected:
    ~MessageHandler() override;
};

// A message handler owned by the window that embeds it: it starts with one reference and is never
// deleted by Release.
class AppMessageHandler : public MessageHandler {
public:
    AppMessageHandler() { InternalAddRef(); }
    explicit AppMessageHandler(IMessageHandler* parent) : MessageHandler(parent) { InternalAddRef(); }
    AppMessageHandler(IMessageHandler* parent, IMessageHandler* senderTarget)
        : MessageHandler(parent, senderTarget) {
        InternalAddRef();
    }
    // What the destruction releases cannot reach 0.
    ~AppMessageHandler() override { ParkCount(); }

    ULONG STDMETHODCALLTYPE Release() override { return CountDown(); }
};
