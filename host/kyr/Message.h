// A framework message as the message service makes it.
#pragma once

#include "utility/ComObject.h"
#include "framework/interfaces/KyrMessages.h"

namespace Kyr {

struct MessageContent {
    ULONG id = 0;
    ULONG flags = 0;
    LONG_PTR values[3] = {};
    const void* payload = nullptr; // owned by the creator
    POINT point = {};
};

class Message final : public ZEL::HeapObject<IKYRMessage> {
public:
    // Comes with one reference for the creator.
    explicit Message(const MessageContent& content) : content_(content) {}

    HRESULT STDMETHODCALLTYPE GetId(ULONG* id) override;
    HRESULT STDMETHODCALLTYPE GetFlags(ULONG* flags) override;
    HRESULT STDMETHODCALLTYPE GetData(const void** data) override;
    HRESULT STDMETHODCALLTYPE GetValue(ULONG index, LONG_PTR* value) override;
    HRESULT STDMETHODCALLTYPE GetPoint(POINT* point) override;
    HRESULT STDMETHODCALLTYPE SetSender(const void* sender) override;
    HRESULT STDMETHODCALLTYPE IsFromSender(const void* sender, VARIANT_BOOL* result) override;

private:
    ~Message() override = default;

    MessageContent content_;
    const void* sender_ = nullptr;
};

} // namespace Kyr
