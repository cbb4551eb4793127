#include "schedule/PreReleaseNotice.h"
#include "controls/TopmostWindow.h"
#include "framework/FrameworkAccess.h"
#include "owl/ModuleVersionInfo.h"
#include "utility/MessageBox.h"

#include <string>

namespace VexilHorolan {

namespace {

bool HostDeclinesNotice() {
    try {
        IKYRApplication* application = KYRGetApplication();
        return application && application->AllowStartupNotice(0) == 0;
    } catch (...) {
        return false;
    }
}

std::wstring ReplacePlaceholder(std::wstring format, const std::wstring& value) {
    size_t at = format.find(L"%1");
    if (at != std::wstring::npos)
        format.replace(at, 2, value);
    return format;
}

} // namespace

bool IsPreviewBuild(HINSTANCE module) {
    OWL::TModuleVersionInfo version(module);
    const VS_FIXEDFILEINFO* fixed = version.GetFixedInfo();
    return !fixed || LOWORD(fixed->dwFileVersionLS) < ReleaseBuildNumber;
}

void ShowPreReleaseNoticeIfDue(HINSTANCE module) {
    if (HostDeclinesNotice() || !IsPreviewBuild(module))
        return;

    OWL::TModuleVersionInfo version(module);
    std::wstring versionText, description;
    if (!version.GetFileVersion(versionText))
        versionText = L"N/A";
    if (!version.GetFileDescription(description))
        description = L"N/A";

    std::wstring message = ReplacePlaceholder(
        L"This preview version of %1 is company confidential.\nPlease do not distribute.", description);
    std::wstring caption = description + L" " + versionText;
    ZEL::ShowMessageBox(TopmostWindow().First(), message.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION,
                        0);
}

} // namespace VexilHorolan
