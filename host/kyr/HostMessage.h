// A host message as the message factory makes it: a key, up to three values and a text.
#pragma once

#include "utility/ComObject.h"
#include "framework/interfaces/KyrMessages.h"
#include "utility/String.h"

namespace Kyr {

struct HostMessageContent {
    ULONG key = 0;
    LONG values[3] = {};
    ZEL::String text;
    bool hasText = false;
};

class HostMessage final : public ZEL::HeapObject<IKYRHostMessage> {
public:
    // Comes with one reference for the creator.
    explicit HostMessage(const HostMessageContent& content) : content_(content) {}

    HRESULT STDMETHODCALLTYPE GetKey(ULONG* key) override;
    HRESULT STDMETHODCALLTYPE GetValue(ULONG index, LONG* value) override;
    HRESULT STDMETHODCALLTYPE GetText(ZEL::IZELString** text) override;

private:
    ~HostMessage() override = default;

    HostMessageContent content_;
};

} // namespace Kyr
