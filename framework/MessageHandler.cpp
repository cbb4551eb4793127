/*
 * Joins reference-counted handlers to a tree and lets a handler's own event table try a message
 * before its children do.
 */
#include "framework/MessageHandler.h"

MessageHandler::MessageHandler(IMessageHandler* parent) {
    if (parent)
        parent->AddHandler(this);
}

MessageHandler::MessageHandler(IMessageHandler* parent, IMessageHandler* senderTarget)
    : MessageHandler(parent) {
    // Set after joining, because joining sets a target too, which this one must replace.
    IMessageHandler* target = senderTarget ? senderTarget : this;
    // A handler keeps no reference on itself.
    SetTarget(target, target != static_cast<IMessageHandler*>(this));
}

// Leaves the tree while the counting part still exists, since the parent calls Release on this
// handler.
MessageHandler::~MessageHandler() {
    LeaveParent();
    ReleaseAllHandlers();
}

HRESULT STDMETHODCALLTYPE MessageHandler::HandleMessage(IKYRMessage* message) {
    return KYRGuarded(0, [&]() -> HRESULT {
        if (!message)
            return 0;
        if (!RefusesReturnOf(message) && KYREventTable::DispatchMessage(*this, message))
            return 1;
        return KYRMessageHandler::HandleMessage(message);
    });
}
