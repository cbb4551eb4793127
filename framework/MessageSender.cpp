/*
 * Holds the target in whose name messages are sent and passes them to the dispatcher. target_ is
 * the pointer in use; targetRef_ equals it only when a reference is held, and is null otherwise.
 */
#include "framework/MessageSender.h"
#include "framework/FrameworkAccess.h"

KYRMessageSender::KYRMessageSender(const KYRMessageSender& other) {
    // A copy holds a reference even where the original does not, as it may outlive the target's
    // other owners.
    SetTarget(other.target_, true);
}

KYRMessageSender::~KYRMessageSender() {
    if (targetRef_)
        targetRef_->Release();
}

KYRMessageSender KYRMessageSender::ForObject(IUnknown* object) {
    KYRMessageSender sender;
    IMessageHandler* handler = nullptr;
    if (object)
        object->QueryInterface(KYR::IidOf<IMessageHandler>(), reinterpret_cast<void**>(&handler));
    if (handler) {
        IMessageHandler* target = nullptr;
        handler->GetSender(&target);
        sender.SetTarget(target, true);
        if (target)
            target->Release();
        handler->Release();
    }
    return sender;
}

HRESULT KYRMessageSender::Send(IMessageHandler* argument, IKYRMessage* message) {
    if (!enabled_ || !message)
        return E_FAIL;
    // Keeps the message alive through the dispatch and until the stamp has left its scope.
    message->AddRef();
    HRESULT result = E_FAIL;
    if (IKYRMessageDispatcher* dispatcher = KYRGetMessageDispatcher()) {
        SenderStamp stamp(message, this);
        result = dispatcher->Dispatch(message, argument);
    }
    message->Release();
    return result;
}

void KYRMessageSender::Disconnect() {
    SetTarget(nullptr, false);
}

void KYRMessageSender::SetTarget(IMessageHandler* target, bool hold) {
    IMessageHandler* held = hold ? target : nullptr;
    // Taken before the old reference is dropped, so setting the same target again cannot destroy
    // it in between.
    if (held)
        held->AddRef();
    if (targetRef_)
        targetRef_->Release();
    targetRef_ = held;
    target_ = target;
}

bool KYRMessageSender::RefusesReturnOf(IKYRMessage* message) const {
    ULONG flags = 0;
    message->GetFlags(&flags);
    // Both conditions are needed: the message carries the flag and came from this very sender.
    if (!(flags & KYRMessageNotToSender))
        return false;
    VARIANT_BOOL fromThis = VARIANT_FALSE;
    message->IsFromSender(this, &fromThis);
    return fromThis != VARIANT_FALSE;
}

HRESULT SendCreated(KYRMessageSender& sender, IKYRMessage* message, IMessageHandler* argument) {
    if (!message)
        return E_FAIL;
    message->AddRef();
    HRESULT result = sender.Send(argument, message);
    message->Release();
    return result;
}
