/*
 * Asks the host's message factory for messages of several shapes, each function passing its values
 * straight on. The caller's pointer is cleared before the factory is looked up, so a missing
 * factory leaves null; the pointer to it must not itself be null, as it is written untested. The
 * factory's result is dropped, so a caller tests the message.
 */
#include "framework/HostMessageFactory.h"
#include "framework/interfaces/ZELString.h"

void CreateHostMessage(IKYRHostMessage** message, KYRId key, ULONG w1, ULONG w2) {
    *message = nullptr;
    if (IMessageFactory* factory = HostMessageFactory::Instance())
        factory->CreateKeyedMessage(key, w1, w2, KYR::IidOf<IKYRHostMessage>(),
                                    reinterpret_cast<void**>(message));
}

void CreateTextMessage(IKYRHostMessage** message, const wchar_t* text, LONG value) {
    *message = nullptr;
    // The explicit ZEL::String picks the overload below; the bare pointer would call this function
    // again without end.
    CreateTextMessage(message, ZEL::String(text), value);
}

void CreateTextMessage(IKYRHostMessage** message, const ZEL::String& text, LONG value) {
    *message = nullptr;
    if (IMessageFactory* factory = HostMessageFactory::Instance())
        factory->CreateTextMessage(text.Interface(), value, message);
}

void CreatePairMessage(IKYRHostMessage** message, LONG a, LONG b) {
    *message = nullptr;
    if (IMessageFactory* factory = HostMessageFactory::Instance())
        factory->CreatePairMessage(a, b, message);
}

void CreateTripleMessage(IKYRHostMessage** message, LONG a, LONG b, LONG c) {
    *message = nullptr;
    if (IMessageFactory* factory = HostMessageFactory::Instance())
        factory->CreateTripleMessage(a, b, c, message);
}

void CreateMixedMessage(IKYRHostMessage** message, LONG a, const ZEL::String& text, LONG b) {
    *message = nullptr;
    if (IMessageFactory* factory = HostMessageFactory::Instance())
        factory->CreateMixedMessage(a, text.Interface(), b, message);
}
