/*
 * Builds host messages from loose values and an optional text. The Create methods fill a
 * HostMessageContent and Make turns it into a HostMessage whose first reference goes to the
 * caller; the keyed form trades that reference for the interface asked for. The brace lists depend
 * on the member order of HostMessageContent.
 */
#include "host/kyr/MessageFactory.h"
#include "framework/interfaces/ZELString.h"
#include "host/kyr/HostMessage.h"

namespace Kyr {

namespace {

HRESULT Make(const HostMessageContent& content, IKYRHostMessage** message) {
    if (!message)
        return E_POINTER;
    *message = nullptr;
    // No exception may leave a COM method, so whatever is thrown while the message is made comes
    // back as E_OUTOFMEMORY.
    try {
        *message = new HostMessage(content);
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HostMessageContent WithText(ZEL::IZELString* text) {
    HostMessageContent content;
    content.text = ZEL::String(text);
    // Tells a null text from one that is present but empty.
    content.hasText = text != nullptr;
    return content;
}

} // namespace

MessageFactory& MessageFactory::Instance() {
    static MessageFactory* factory = new MessageFactory;
    return *factory;
}

HRESULT STDMETHODCALLTYPE MessageFactory::CreateTextMessage(ZEL::IZELString* text, LONG value,
                                                            IKYRHostMessage** message) {
    HostMessageContent content = WithText(text);
    content.values[0] = value;
    return Make(content, message);
}

HRESULT STDMETHODCALLTYPE MessageFactory::CreatePairMessage(LONG a, LONG b, IKYRHostMessage** message) {
    return Make({0, {a, b, 0}, {}, false}, message);
}

HRESULT STDMETHODCALLTYPE MessageFactory::CreateTripleMessage(LONG a, LONG b, LONG c,
                                                              IKYRHostMessage** message) {
    return Make({0, {a, b, c}, {}, false}, message);
}

HRESULT STDMETHODCALLTYPE MessageFactory::CreateKeyedMessage(ULONG key, ULONG w1, ULONG w2, REFIID iid,
                                                             void** message) {
    if (!message)
        return E_POINTER;
    *message = nullptr;
    IKYRHostMessage* made = nullptr;
    // The casts keep the bits: a w1 of 0xFFFFFFFF is stored as -1.
    HRESULT result = Make({key, {static_cast<LONG>(w1), static_cast<LONG>(w2), 0}, {}, false}, &made);
    if (FAILED(result))
        return result;
    result = made->QueryInterface(iid, message);
    // A successful query gave the caller its own reference, so this drops only the creator's;
    // after a failed query it is what frees the message.
    made->Release();
    return result;
}

HRESULT STDMETHODCALLTYPE MessageFactory::CreateMixedMessage(LONG a, ZEL::IZELString* text, LONG b,
                                                             IKYRHostMessage** message) {
    HostMessageContent content = WithText(text);
    content.values[0] = a;
    content.values[1] = b;
    return Make(content, message);
}

} // namespace Kyr
