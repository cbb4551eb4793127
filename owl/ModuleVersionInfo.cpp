/*
 * Loads the version resource of a module's file into data_ once, at construction, and answers
 * string queries from that copy. The constructor goes from instance to file path to resource
 * block, then picks out the fixed info and the first translation. A path or resource that cannot
 * be read leaves the members empty, and GetString then returns false.
 */
#include "owl/ModuleVersionInfo.h"

#include <cstdio>

namespace OWL {

TModuleVersionInfo::TModuleVersionInfo(HINSTANCE module) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return;
        // A length equal to the buffer size means the path was cut off, so the buffer doubles from
        // 260 to 520 and on until the path fits.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        if (path.size() >= 32768)
            return;
        path.resize(path.size() * 2);
    }

    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0)
        return;
    data_.resize(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, data_.data())) {
        data_.clear();
        return;
    }

    void* block = nullptr;
    UINT blockSize = 0;
    if (VerQueryValueW(data_.data(), L"\\", &block, &blockSize) && blockSize >= sizeof(VS_FIXEDFILEINFO))
        fixed_ = static_cast<const VS_FIXEDFILEINFO*>(block);

    struct Translation {
        WORD language;
        WORD codePage;
    };
    if (VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation", &block, &blockSize) &&
        blockSize >= sizeof(Translation)) {
        const auto* first = static_cast<const Translation*>(block);
        wchar_t key[16];
        // Language 0x0409 with code page 0x04b0 gives 040904b0, the block name that GetString puts
        // in its key.
        swprintf(key, 16, L"%04x%04x", first->language, first->codePage);
        translation_ = key;
    }
}

bool TModuleVersionInfo::GetString(const wchar_t* name, std::wstring& text) const {
    if (data_.empty() || translation_.empty())
        return false;
    std::wstring key = L"\\StringFileInfo\\" + translation_ + L"\\" + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(const_cast<BYTE*>(data_.data()), key.c_str(), &value, &length) || length == 0)
        return false;
    text.assign(static_cast<const wchar_t*>(value));
    return true;
}

} // namespace OWL
