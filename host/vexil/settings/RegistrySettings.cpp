/*
 * Stores and reads text values below one profile key of the current user's registry. Set, Get and
 * List do the registry work: a name is split into key and value name, the key is placed below the
 * root, and an OpenKey holds the handle for the length of the call. The COM methods convert their
 * strings, call these three and translate the result into an HRESULT. No handle is kept between
 * calls, so each call sees the registry as it is at that moment.
 */
#include "host/vexil/settings/RegistrySettings.h"
#include "host/vexil/com/Guarded.h"
#include "host/vexil/com/HostText.h"
#include "host/vexil/settings/SettingsEnum.h"

namespace {

// The key part and the value part of a name; false when there is no value part.
bool Split(const std::wstring& name, std::wstring& key, std::wstring& value) {
    size_t slash = name.find_last_of(L'\\');
    key = slash == std::wstring::npos ? L"" : name.substr(0, slash);
    value = slash == std::wstring::npos ? name : name.substr(slash + 1);
    // "zel\" is refused for its empty value part, and "\zel\record" because its key part starts
    // with a backslash.
    return !value.empty() && (key.empty() || key.front() != L'\\');
}

std::wstring Below(const std::wstring& root, const std::wstring& key) {
    // An empty key means the root itself, without a trailing backslash.
    return key.empty() ? root : root + L"\\" + key;
}

class OpenKey {
public:
    OpenKey(const std::wstring& path, bool create) {
        // Creating also makes the missing keys along the path. Reading only opens, so a lookup
        // leaves no empty keys behind.
        LSTATUS status = create ? RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0,
                                                  KEY_ALL_ACCESS, nullptr, &key_, nullptr)
                                : RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key_);
        if (status != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~OpenKey() {
        if (key_)
            RegCloseKey(key_);
    }
    // A copy would close the same handle twice.
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

} // namespace

RegistrySettings::RegistrySettings(const std::wstring& profile) : root_(L"Software\\Vexil\\" + profile) {}

bool RegistrySettings::Set(const std::wstring& name, const std::wstring& value) {
    std::wstring key, valueName;
    if (!Split(name, key, valueName))
        return false;
    OpenKey open(Below(root_, key), true);
    // The size is in bytes and includes the terminating null: "on" is stored as 6 bytes.
    return open.get() &&
           RegSetValueExW(open.get(), valueName.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool RegistrySettings::Get(const std::wstring& name, std::wstring& value) const {
    std::wstring key, valueName;
    if (!Split(name, key, valueName))
        return false;
    OpenKey open(Below(root_, key), false);
    DWORD type = 0, bytes = 0;
    // This first query asks only for type and size. Values of other types count as not stored.
    if (!open.get() ||
        RegQueryValueExW(open.get(), valueName.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    // The extra character keeps the text terminated even if the stored data has no null. For "abc"
    // stored with its null, bytes is 8, the buffer has 5 characters, and the resize below cuts it
    // to 3.
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(open.get(), valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                         &bytes) != ERROR_SUCCESS)
        return false;
    text.resize(wcsnlen(text.c_str(), bytes / sizeof(wchar_t)));
    value = text;
    return true;
}

bool RegistrySettings::List(const std::wstring& key, Values& values) const {
    OpenKey open(Below(root_, key), false);
    if (!open.get())
        return false;
    // Cleared only once the key is open, so values keeps its contents when the key does not exist.
    values.clear();
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        // nameLength is both input and output, so it must be set back to the buffer size for each
        // value.
        DWORD nameLength = 256, type = 0, bytes = 0;
        if (RegEnumValueW(open.get(), index, name, &nameLength, nullptr, &type, nullptr, &bytes) !=
            ERROR_SUCCESS)
            break;
        std::wstring value;
        // Get needs the full name, so the key is put in front again. The key's unnamed default
        // value drops out here, because Split refuses an empty value part.
        if (type == REG_SZ && Get(key.empty() ? name : key + L"\\" + name, value))
            values.emplace_back(name, value);
    }
    return true;
}

HRESULT STDMETHODCALLTYPE RegistrySettings::SetValue(ZEL::IZELString* name, ZEL::IZELString* value) {
    return Guarded([&] { return Set(TextOf(name), TextOf(value)) ? S_OK : E_INVALIDARG; });
}

HRESULT STDMETHODCALLTYPE RegistrySettings::EnumValues(ZEL::IZELString* key, IKYRSettingsEnum** values) {
    if (!values)
        return E_POINTER;
    *values = nullptr;
    return Guarded([&] {
        Values found;
        // A missing key gives S_FALSE and a null enumerator; an existing key without values gives
        // S_OK and an empty one.
        if (!List(TextOf(key), found))
            return S_FALSE;
        *values = new SettingsEnum(std::move(found));
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE RegistrySettings::GetBool(ZEL::IZELString* key, bool* value) {
    if (!value)
        return E_POINTER;
    return Guarded([&] {
        std::wstring text;
        if (!Get(TextOf(key), text))
            return S_FALSE;
        // Other texts, even "yes", give S_FALSE and leave *value untouched, as a missing value
        // does.
        if (text == L"1" || _wcsicmp(text.c_str(), L"true") == 0)
            *value = true;
        else if (text == L"0" || _wcsicmp(text.c_str(), L"false") == 0)
            *value = false;
        else
            return S_FALSE;
        return S_OK;
    });
}
