// Message handlers in a tree: a handler offers messages to its children in the order they were added,
// and every handler sends in the name of the root that its parent reported when it joined.
//
// Parents hold one reference on each child; children hold none on their parent. The final class owns the
// reference count, so it leaves its parent in its own destructor: the parent releases the child through
// the final class's Release.
#pragma once

#include "framework/MessageSender.h"
#include "framework/IUnknownArray.h"
#include "framework/UnimplementedIMessageHandler.h"

class KYRMessageHandler : public UnimplementedIMessageHandler, public KYRMessageSender {
public:
    KYRMessageHandler();
    ~KYRMessageHandler() override;
    KYRMessageHandler(const KYRMessageHandler&) = delete;
    KYRMessageHandler& operator=(const KYRMessageHandler&) = delete;

    // 1 when a child handled the message; the children after it are not asked.
    HRESULT STDMETHODCALLTYPE HandleMessage(IKYRMessage* message) override;
    // Appends the child, holding a reference, and makes this handler its parent.
    HRESULT STDMETHODCALLTYPE AddHandler(IMessageHandler* child) override;
    // S_OK, E_FAIL when it is not a child (its parent is cleared all the same), S_FALSE for null.
    HRESULT STDMETHODCALLTYPE RemoveHandler(IMessageHandler* child) override;
    // Stores the parent (no reference) and sends from now on in the name of the parent's sender.
    HRESULT STDMETHODCALLTYPE SetParent(IMessageHandler* parent) override;
    HRESULT STDMETHODCALLTYPE GetSender(IMessageHandler** sender) override;

    // False for a message that asks not to come back to its sender when this handler's sender sent it.
    virtual bool Accepts(IKYRMessage* message);

    // Joins the object's handler tree when it answers IMessageHandler; null makes this handler a root.
    void AttachTo(IUnknown* object);
    void LeaveParent();
    void ReleaseAllHandlers();
    // Also leaves the parent and drops the children.
    void Disconnect() override;

    IMessageHandler* Parent() const { return parent_; }
    const InterfaceArray<IMessageHandler>& Handlers() const { return handlers_; }

private:
    IMessageHandler* Self() { return this; }

    // One reference per child, in the order they were added.
    InterfaceArray<IMessageHandler> handlers_;
    IMessageHandler* parent_ = nullptr;
};
