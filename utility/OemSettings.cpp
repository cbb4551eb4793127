/*
 * Looks up each value in the OEM file anew on every call and keeps nothing in between; the boolean
 * reader interprets the text that the string reader returns.
 */
#include "utility/OemSettings.h"
#include "utility/PathNames.h"

#include <windows.h>

#include <initializer_list>

namespace ZEL {

namespace {
const wchar_t* const Section = L"OEM Specific";
}

String OemSettingsFile() {
    return HostRelativePath(String(L"Essential Files\\OEM.zelini"));
}

String ReadOemString(const wchar_t* key, const wchar_t* fallback) {
    // A longer value is cut to 255 characters.
    wchar_t text[256] = {};
    GetPrivateProfileStringW(Section, key, fallback, text, 256, OemSettingsFile().c_str());
    return String(text);
}

bool ReadOemBool(const wchar_t* key, bool fallback) {
    // The fallback goes in as text and passes the same comparison. A key that is present with
    // another word, such as "on", gives false even when fallback is true.
    String text = ReadOemString(key, fallback ? L"true" : L"false");
    for (const wchar_t* yes : {L"true", L"yes", L"1"})
        if (_wcsicmp(text.c_str(), yes) == 0)
            return true;
    return false;
}

} // namespace ZEL
