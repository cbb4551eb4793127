// The host's settings store, kept in the Windows registry under HKEY_CURRENT_USER\Software\Vexil\<profile>,
// so that it lasts from one run of the host to the next. A name such as "zel\Horolan\record" is the
// value "record" of the key "zel\Horolan" below the profile's key; values are texts. The application
// settings are read from the same store.
#pragma once

#include "utility/ComObject.h"
#include "framework/interfaces/KyrApplicationSettings.h"
#include "framework/interfaces/KyrSettings.h"

#include <string>
#include <utility>
#include <vector>

class RegistrySettings final : public ZEL::HeapObject<IKYRSettingsStore, IKYRApplicationSettings> {
public:
    using Values = std::vector<std::pair<std::wstring, std::wstring>>;

    explicit RegistrySettings(const std::wstring& profile);

    // False when the name has no value part or the registry refuses.
    bool Set(const std::wstring& name, const std::wstring& value);
    // False when no such value is stored.
    bool Get(const std::wstring& name, std::wstring& value) const;
    // The values stored directly under a key, by their short names; false when the key does not exist.
    bool List(const std::wstring& key, Values& values) const;

    HRESULT STDMETHODCALLTYPE SetValue(ZEL::IZELString* name, ZEL::IZELString* value) override;
    HRESULT STDMETHODCALLTYPE EnumValues(ZEL::IZELString* key, IKYRSettingsEnum** values) override;
    HRESULT STDMETHODCALLTYPE GetBool(ZEL::IZELString* key, bool* value) override;

private:
    std::wstring root_;
};
