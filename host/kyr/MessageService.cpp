/*
 * Makes framework messages. The Create methods differ only in which parts of a MessageContent they
 * fill; Make does the null check and the allocation, and passes the new message's single reference
 * to the caller.
 */
#include "host/kyr/MessageService.h"
#include "host/kyr/Message.h"
#include "host/vexil/com/Guarded.h"

namespace Kyr {

namespace {
HRESULT Make(const MessageContent& content, IKYRMessage** message) {
    if (!message)
        return E_POINTER;
    *message = nullptr;
    // Allocation can throw, so it runs inside Guarded; the out pointer is already null by then.
    return Guarded([&] {
        *message = new Message(content);
        return S_OK;
    });
}
} // namespace

MessageService& MessageService::Instance() {
    static MessageService* service = new MessageService;
    return *service;
}

HRESULT STDMETHODCALLTYPE MessageService::CreateMessage(ULONG id, ULONG flags, LONG_PTR a, LONG_PTR b,
                                                        LONG_PTR c, const void* payload,
                                                        IKYRMessage** message) {
    // Only the payload's address is stored, so the creator must keep the data alive while the
    // message may still be asked for it.
    return Make({id, flags, {a, b, c}, payload, {}}, message);
}

HRESULT STDMETHODCALLTYPE MessageService::CreatePointMessage(ULONG id, ULONG flags, LONG_PTR a, LONG_PTR b,
                                                             LONG_PTR c, LONG x, LONG y,
                                                             IKYRMessage** message) {
    // The payload stays null and {x, y} becomes the point.
    return Make({id, flags, {a, b, c}, nullptr, {x, y}}, message);
}

HRESULT STDMETHODCALLTYPE MessageService::CreateEmptyMessage(ULONG id, ULONG flags, LONG_PTR a, LONG_PTR b,
                                                             LONG_PTR c, IKYRMessage** message) {
    return Make({id, flags, {a, b, c}, nullptr, {}}, message);
}

} // namespace Kyr
