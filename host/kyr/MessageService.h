// The framework's message service: makes message objects with their id, flags, values and payload.
#pragma once

#include "utility/ComObject.h"
#include "framework/interfaces/KyrMessages.h"

namespace Kyr {

// Lives once per process and keeps no state of its own, so a message depends only on the arguments
// of the call that makes it.
class MessageService final : public ZEL::StaticObject<IKYRMessageService> {
public:
    static MessageService& Instance();

    // The values a, b and c are read back with GetValue at 0, 1 and 2.
    HRESULT STDMETHODCALLTYPE CreateMessage(ULONG id, ULONG flags, LONG_PTR a, LONG_PTR b, LONG_PTR c,
                                            const void* payload, IKYRMessage** message) override;
    HRESULT STDMETHODCALLTYPE CreatePointMessage(ULONG id, ULONG flags, LONG_PTR a, LONG_PTR b, LONG_PTR c,
                                                 LONG x, LONG y, IKYRMessage** message) override;
    // Gives the same result as CreateMessage with a null payload.
    HRESULT STDMETHODCALLTYPE CreateEmptyMessage(ULONG id, ULONG flags, LONG_PTR a, LONG_PTR b, LONG_PTR c,
                                                 IKYRMessage** message) override;

private:
    MessageService() = default;
};

} // namespace Kyr
