// The version resource of a module.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace OWL {

class TModuleVersionInfo {
public:
    explicit TModuleVersionInfo(HINSTANCE module);

    // Null when the module has no version resource.
    const VS_FIXEDFILEINFO* GetFixedInfo() const { return fixed_; }

    // A string of the first translation of the version resource; false when there is none.
    bool GetFileVersion(std::wstring& text) const { return GetString(L"FileVersion", text); }
    bool GetFileDescription(std::wstring& text) const { return GetString(L"FileDescription", text); }
    bool GetString(const wchar_t* name, std::wstring& text) const;

private:
    std::vector<BYTE> data_;
    const VS_FIXEDFILEINFO* fixed_ = nullptr;
    std::wstring translation_;
};

} // namespace OWL
