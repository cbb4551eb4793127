// The one place where the module shows a common file dialog or the shell's folder browser.
//
// Every such dialog of the module goes through these calls, so a host that runs without a person (the
// stand-in host's scripted mode, the tests) answers all of them at this one seam.
#pragma once

#include "utility/String.h"

#include <windows.h>

#include <commdlg.h>
#include <shlobj.h>

namespace ZEL {

// GetOpenFileNameW and GetSaveFileNameW: true when the user chose a file, whose path is then in the
// record's file buffer.
bool ShowOpenFileDialog(OPENFILENAMEW& dialog);
bool ShowSaveFileDialog(OPENFILENAMEW& dialog);

// The folder browser: true when the user chose a folder that has a path, which goes to folder. The
// browser's item list is freed with the shell's allocator; without that allocator the answer is false.
bool BrowseForFolder(BROWSEINFOW& browser, String& folder);

} // namespace ZEL
