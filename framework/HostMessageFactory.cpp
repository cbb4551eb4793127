#include "framework/HostMessageFactory.h"

void CreateHostMessage(IKYRHostMessage** message, KYRId key, ULONG w1, ULONG w2) {
    *message = nullptr;
    if (IMessageFactory* factory = HostMessageFactory::Instance())
        factory->CreateKeyedMessage(key, w1, w2, KYR::IidOf<IKYRHostMessage>(),
                                    reinterpret_cast<void**>(message));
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
