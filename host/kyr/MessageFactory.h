// The framework's factory of host messages.
#pragma once

#include "utility/ComObject.h"
#include "framework/interfaces/KyrMessages.h"

namespace Kyr {

// One factory per process, for messages made of up to three LONG values, a text or a key. The
// caller owns the one reference that a successful call returns.
class MessageFactory final : public ZEL::StaticObject<IMessageFactory> {
public:
    static MessageFactory& Instance();

    // The value lands in slot 0; a null text is recorded as no text.
    HRESULT STDMETHODCALLTYPE CreateTextMessage(ZEL::IZELString* text, LONG value,
                                                IKYRHostMessage** message) override;
    HRESULT STDMETHODCALLTYPE CreatePairMessage(LONG a, LONG b, IKYRHostMessage** message) override;
    HRESULT STDMETHODCALLTYPE CreateTripleMessage(LONG a, LONG b, LONG c, IKYRHostMessage** message) override;
    HRESULT STDMETHODCALLTYPE CreateKeyedMessage(ULONG key, ULONG w1, ULONG w2, REFIID iid,
                                                 void** message) override;
    // Stores a in slot 0 and b in slot 1, though the text stands between them in the argument
    // list.
    HRESULT STDMETHODCALLTYPE CreateMixedMessage(LONG a, ZEL::IZELString* text, LONG b,
                                                 IKYRHostMessage** message) override;

private:
    MessageFactory() = default;
};

} // namespace Kyr
