// Message data: an id with a payload record, and the senders that make a framework message of it and
// send it. Each sender answers what sending answers, or E_FAIL when no message could be made.
#pragma once

#include "framework/MessageIds.h"
#include "framework/MessageSender.h"

class KYRMessageData {
public:
    KYRId id;

    // Message service values (0, 0, 0).
    HRESULT Send(KYRMessageSender& sender, IMessageHandler* argument, ULONG flags) const;
    // Values (0, 0, *value).
    HRESULT SendWithValues(KYRMessageSender& sender, IMessageHandler* argument, const LONG_PTR* value,
                           ULONG flags) const;
    // Values (a, b, 0).
    HRESULT SendWithTwoValues(KYRMessageSender& sender, IMessageHandler* argument, LONG_PTR a, LONG_PTR b,
                              ULONG flags) const;

protected:
    explicit KYRMessageData(KYRId messageId) : id(messageId) {}
    ~KYRMessageData() = default;

    // The payload record that follows the id, handed to the message service; null when there is none.
    virtual const void* Payload() const { return nullptr; }

private:
    HRESULT SendMessageWith(KYRMessageSender& sender, IMessageHandler* argument, LONG_PTR a, LONG_PTR b,
                            LONG_PTR c, ULONG flags) const;
};

// The data of a message without parameters.
template <class IdClass> class MsgData0 : public KYRMessageData {
public:
    MsgData0() : KYRMessageData(IdClass::Get()) {}
};

// An empty message of the id, without payload.
HRESULT KYRSendNewMessage(KYRMessageSender& sender, IMessageHandler* argument, KYRId id, ULONG flags);
// A point message of the id.
HRESULT KYRSendNewMessageWithValues(KYRMessageSender& sender, IMessageHandler* argument, KYRId id, LONG x,
                                    LONG y, ULONG flags);

// The data sent through the sender with the sender's target as the argument.
HRESULT KYRSendToTarget(KYRMessageSender& sender, const KYRMessageData& data, ULONG flags);
HRESULT KYRSendWithValuesToTarget(KYRMessageSender& sender, const KYRMessageData& data, const LONG_PTR* value,
                                  ULONG flags);
