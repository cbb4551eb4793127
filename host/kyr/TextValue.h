// A framework value object holding a text.
#pragma once

#include "utility/ComObject.h"
#include "framework/interfaces/KyrFramework.h"
#include "utility/String.h"

namespace Kyr {

class TextValue final : public ZEL::HeapObject<IKYRTextValue> {
public:
    // Comes with one reference for the creator.
    explicit TextValue(const ZEL::String& text) : text_(text) {}

    HRESULT STDMETHODCALLTYPE GetText(ZEL::IZELString** text) override;

private:
    ~TextValue() override = default;

    ZEL::String text_;
};

} // namespace Kyr
