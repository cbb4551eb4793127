// The information box that preview builds show when the host first registers the module's class objects.
#pragma once

#include <windows.h>

namespace VexilHorolan {

// Release builds carry a fourth file-version field of at least this number.
inline constexpr unsigned ReleaseBuildNumber = 1024;

// True when the version resource of module marks a preview build.
bool IsPreviewBuild(HINSTANCE module);

// Shows the notice for a preview build unless the host declines it.
void ShowPreReleaseNoticeIfDue(HINSTANCE module);

} // namespace VexilHorolan
