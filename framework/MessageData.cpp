/*
 * Makes messages through the message service and sends them at once. The member senders differ
 * only in which of the three values they fill and meet in SendMessageWith; the free functions make
 * empty or point messages, or send existing data to the sender's own target. A message pointer
 * starts null and stays so when there is no service, which SendMade turns into E_FAIL.
 */
#include "framework/MessageData.h"
#include "framework/FrameworkAccess.h"

namespace {

// Sends a message the service made and drops the reference the service handed over with it.
HRESULT SendMade(KYRMessageSender& sender, IMessageHandler* argument, IKYRMessage* message) {
    // SendCreated takes and drops its own reference, so the one from the service is still owed
    // afterwards.
    HRESULT result = SendCreated(sender, message, argument);
    if (message)
        message->Release();
    return result;
}

} // namespace

HRESULT KYRMessageData::SendMessageWith(KYRMessageSender& sender, IMessageHandler* argument, LONG_PTR a,
                                        LONG_PTR b, LONG_PTR c, ULONG flags) const {
    IKYRMessage* message = nullptr;
    // Payload() is virtual: a derived data class adds its record here without needing a sender of
    // its own.
    if (IKYRMessageService* service = KYRGetMessageService())
        service->CreateMessage(id, flags, a, b, c, Payload(), &message);
    return SendMade(sender, argument, message);
}

HRESULT KYRMessageData::Send(KYRMessageSender& sender, IMessageHandler* argument, ULONG flags) const {
    return SendMessageWith(sender, argument, 0, 0, 0, flags);
}

HRESULT KYRMessageData::SendWithValues(KYRMessageSender& sender, IMessageHandler* argument,
                                       const LONG_PTR* value, ULONG flags) const {
    // A null value pointer sends 0; a pointer to 7 sends (0, 0, 7).
    return SendMessageWith(sender, argument, 0, 0, value ? *value : 0, flags);
}

HRESULT KYRMessageData::SendWithTwoValues(KYRMessageSender& sender, IMessageHandler* argument, LONG_PTR a,
                                          LONG_PTR b, ULONG flags) const {
    return SendMessageWith(sender, argument, a, b, 0, flags);
}

HRESULT KYRSendNewMessage(KYRMessageSender& sender, IMessageHandler* argument, KYRId id, ULONG flags) {
    IKYRMessage* message = nullptr;
    if (IKYRMessageService* service = KYRGetMessageService())
        service->CreateEmptyMessage(id, flags, 0, 0, 0, &message);
    return SendMade(sender, argument, message);
}

HRESULT KYRSendNewMessageWithValues(KYRMessageSender& sender, IMessageHandler* argument, KYRId id, LONG x,
                                    LONG y, ULONG flags) {
    IKYRMessage* message = nullptr;
    // The point travels in separate arguments, and the three general values stay 0.
    if (IKYRMessageService* service = KYRGetMessageService())
        service->CreatePointMessage(id, flags, 0, 0, 0, x, y, &message);
    return SendMade(sender, argument, message);
}

HRESULT KYRSendToTarget(KYRMessageSender& sender, const KYRMessageData& data, ULONG flags) {
    return data.Send(sender, sender.Target(), flags);
}

HRESULT KYRSendWithValuesToTarget(KYRMessageSender& sender, const KYRMessageData& data, const LONG_PTR* value,
                                  ULONG flags) {
    return data.SendWithValues(sender, sender.Target(), value, flags);
}
