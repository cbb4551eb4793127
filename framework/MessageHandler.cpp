#include "framework/MessageHandler.h"

MessageHandler::MessageHandler(IMessageHandler* parent) {
    if (parent)
        parent->AddHandler(this);
}

MessageHandler::MessageHandler(IMessageHandler* parent, IMessageHandler* senderTarget)
    : MessageHandler(parent) {
    IMessageHandler* target = senderTarget ? senderTarget : this;
    // A handler keeps no reference on itself.
    SetTarget(target, target != static_cast<IMessageHandler*>(this));
}

MessageHandler::~MessageHandler() {
    LeaveParent();
    ReleaseAllHandlers();
}

HRESULT STDMETHODCALLTYPE MessageHandler::QueryInterface(REFIID iid, void** object) {
    return KYRQueryHandlerInterface(this, iid, object);
}

ULONG STDMETHODCALLTYPE MessageHandler::AddRef() {
    return static_cast<ULONG>(++refCount_);
}

ULONG STDMETHODCALLTYPE MessageHandler::Release() {
    LONG count = --refCount_;
    if (count == 0) {
        refCount_ = DestroyingCount;
        delete this;
    }
    return static_cast<ULONG>(count);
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
