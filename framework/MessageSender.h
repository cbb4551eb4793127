// Sending framework messages in the name of a handler.
#pragma once

#include "framework/interfaces/KyrMessages.h"

class KYRMessageSender {
public:
    // No target.
    KYRMessageSender() = default;
    // A raw target, not held.
    explicit KYRMessageSender(IMessageHandler* target) : target_(target) {}
    // The other's target, held with a reference.
    KYRMessageSender(const KYRMessageSender& other);
    KYRMessageSender& operator=(const KYRMessageSender&) = delete;
    virtual ~KYRMessageSender();

    // A sender whose target is the one that object reports through its IMessageHandler (GetSender).
    static KYRMessageSender ForObject(IUnknown* object);

    // Stamps the message with this sender, has the framework's dispatcher deliver it to the argument and
    // answers the handlers' result. E_FAIL when the sender is disabled, there is no message or there is
    // no dispatcher.
    virtual HRESULT Send(IMessageHandler* argument, IKYRMessage* message);
    // Drops the target.
    virtual void Disconnect();

    // Replaces the target; with hold the sender keeps a reference on it.
    void SetTarget(IMessageHandler* target, bool hold);
    IMessageHandler* Target() const { return target_; }

    bool IsEnabled() const { return enabled_ != 0; }
    void SetEnabled(bool enabled) { enabled_ = enabled ? 1 : 0; }
    void Disable() { enabled_ = 0; }

    // True when the message asks not to be handed back to its sender (flag bit 3) and this sender sent it.
    bool RefusesReturnOf(IKYRMessage* message) const;

private:
    IMessageHandler* target_ = nullptr;
    IMessageHandler* targetRef_ = nullptr;
    BYTE enabled_ = 1;
};

// Flag bit 3 of a message: not to be handed back to the handler whose sender sent it.
inline constexpr ULONG KYRMessageNotToSender = 0x8;

// Holds the message for the time of the call and sends it through the sender.
HRESULT SendCreated(KYRMessageSender& sender, IKYRMessage* message, IMessageHandler* argument);

// Stamps a message with its sender for the life of the scope.
class SenderStamp {
public:
    SenderStamp(IKYRMessage* message, const KYRMessageSender* sender) : message_(message) {
        message_->SetSender(sender);
    }
    ~SenderStamp() { message_->SetSender(nullptr); }
    SenderStamp(const SenderStamp&) = delete;
    SenderStamp& operator=(const SenderStamp&) = delete;

private:
    IKYRMessage* message_;
};
