// The host's message factory and the host messages made through it.
#pragma once

#include "framework/MessageIds.h"
#include "framework/interfaces/KyrMessages.h"
#include "utility/String.h"

class HostMessageFactory {
public:
    // The factory service, cached without a reference of its own; null when the host has none.
    static IMessageFactory* Instance();
};

// Each creation function stores null in *message first and leaves there what the factory made: a caller
// finds null when nothing was made. The message comes with one reference for the caller.
void CreateHostMessage(IKYRHostMessage** message, KYRId key, ULONG w1, ULONG w2);
void CreateTextMessage(IKYRHostMessage** message, const wchar_t* text, LONG value);
void CreateTextMessage(IKYRHostMessage** message, const ZEL::String& text, LONG value);
void CreatePairMessage(IKYRHostMessage** message, LONG a, LONG b);
void CreateTripleMessage(IKYRHostMessage** message, LONG a, LONG b, LONG c);
void CreateMixedMessage(IKYRHostMessage** message, LONG a, const ZEL::String& text, LONG b);
