// The values of a settings key as they were when the enumeration began.
#pragma once

#include "utility/ComObject.h"
#include "framework/interfaces/KyrSettings.h"

#include <string>
#include <utility>
#include <vector>

class SettingsEnum final : public ZEL::HeapObject<IKYRSettingsEnum> {
public:
    explicit SettingsEnum(std::vector<std::pair<std::wstring, std::wstring>> values)
        : values_(std::move(values)) {}

    HRESULT STDMETHODCALLTYPE Next(ZEL::IZELString** name, ZEL::IZELString** value) override;

private:
    std::vector<std::pair<std::wstring, std::wstring>> values_;
    size_t next_ = 0;
};
