// The maker's OEM settings file beside the host application: "Essential Files\OEM.zelini".
#pragma once

#include "utility/String.h"

namespace ZEL {

// The file's full path, in the host application's folder.
String OemSettingsFile();
// The text of key in section "OEM Specific"; fallback when the key or the file is absent.
String ReadOemString(const wchar_t* key, const wchar_t* fallback);
// True when the key's text is "true", "yes" or "1", in any case; fallback when it is absent.
bool ReadOemBool(const wchar_t* key, bool fallback);

} // namespace ZEL
