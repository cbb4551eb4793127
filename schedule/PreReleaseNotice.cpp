/*
 * Shows a message box with the module's description and version when its fourth version field is
 * below 1024, unless the host declines.
 */
#include "schedule/PreReleaseNotice.h"
#include "desktop/TopmostWindow.h"
#include "framework/FrameworkAccess.h"
#include "owl/ModuleVersionInfo.h"
#include "utility/FormatStream.h"
#include "utility/MessageBox.h"

#include <string>

namespace VexilHorolan {

namespace {

bool HostDeclinesNotice() {
    try {
        IKYRApplication* application = KYRGetApplication();
        // Only a host that answers 0 declines; with no application object, or when the call
        // throws, the notice stays due.
        return application && application->AllowStartupNotice(0) == 0;
    } catch (...) {
        return false;
    }
}

} // namespace

bool IsPreviewBuild(HINSTANCE module) {
    OWL::TModuleVersionInfo version(module);
    const VS_FIXEDFILEINFO* fixed = version.GetFixedInfo();
    // The low word of dwFileVersionLS is the fourth field: 2.1.0.1023 is a preview, 2.1.0.1024 is
    // not. A module without fixed version data counts as a preview.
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

    ZEL::OFormatStringStream message(
        ZEL::String(L"This preview version of %1 is company confidential.\nPlease do not distribute."));
    message << description.c_str();
    std::wstring caption = description + L" " + versionText;
    ZEL::ShowMessageBox(TopmostWindow().First(), message.str().c_str(), caption.c_str(),
                        MB_OK | MB_ICONEXCLAMATION, 0);
}

} // namespace VexilHorolan
