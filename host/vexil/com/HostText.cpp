/*
 * Carries text between std::wstring and string objects by way of ZEL::String, passing the length
 * along in both directions.
 */
#include "host/vexil/com/HostText.h"
#include "framework/interfaces/ZELString.h"
#include "utility/String.h"

std::wstring TextOf(ZEL::IZELString* text) {
    if (!text)
        return {};
    ZEL::String copy(text);
    return std::wstring(copy.c_str(), static_cast<size_t>(copy.Length()));
}

ZEL::IZELString* NewText(const std::wstring& text) {
    try {
        return ZEL::String(text.c_str(), static_cast<int>(text.size())).GetInterface();
    } catch (...) {
        // Whatever was thrown becomes null, so nothing escapes to the caller.
        return nullptr;
    }
}

void ReleaseText(ZEL::IZELString* text) {
    if (text)
        text->Release();
}
