// A framework value object holding a text.
#pragma once

#include "framework/interfaces/KyrFramework.h"
#include "utility/String.h"

namespace Kyr {

class TextValue final : public IKYRTextValue {
public:
    // Comes with one reference for the creator.
    explicit TextValue(const ZEL::String& text) : text_(text) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetText(ZEL::IZELString** text) override;

private:
    ~TextValue() = default;

    LONG references_ = 1;
    ZEL::String text_;
};

} // namespace Kyr
