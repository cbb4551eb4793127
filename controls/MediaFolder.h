// The system's media folder.
#pragma once

#include <string>

// The "MediaPath" value of HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion with "\"
// appended; "C:\Windows\Media\" when it cannot be read.
std::wstring GetMediaFolder();
