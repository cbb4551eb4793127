// Reference-counted message handlers that windows embed.
#pragma once

#include "framework/ComObjectRoot.h"
#include "framework/EventHandler.h"

class MessageHandler : public KYREventHandlerT<1>, protected ZEL::CComObjectRoot {
public:
    MessageHandler() = default;
    // Joins the parent's tree (the parent then holds a reference).
    explicit MessageHandler(IMessageHandler* parent);
    // Joins the parent's tree, then sends in the name of senderTarget, or of itself when it is null.
    MessageHandler(IMessageHandler* parent, IMessageHandler* senderTarget);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    // At 0 the object is deleted; the count is then parked far below 0 so that releases during the
    // destruction cannot delete it again.
    ULONG STDMETHODCALLTYPE Release() override;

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
    AppMessageHandler() { refCount_ = 1; }
    explicit AppMessageHandler(IMessageHandler* parent) : MessageHandler(parent) { refCount_ += 1; }
    AppMessageHandler(IMessageHandler* parent, IMessageHandler* senderTarget)
        : MessageHandler(parent, senderTarget) {
        refCount_ += 1;
    }
    ~AppMessageHandler() override { refCount_ = DestroyingCount; }

    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refCount_); }
};
