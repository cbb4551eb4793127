/*
 * Replaces brand tokens in texts from one shared list of pairs, which the first ApplyBranding call
 * fills. Each pair sweeps the whole text before the next one starts, so row order decides the
 * result.
 */
#include "utility/Branding.h"

namespace ZEL {

namespace {
bool built = false;
}

std::vector<std::pair<String, String>>& BrandingTable::Pairs() {
    static std::vector<std::pair<String, String>> pairs;
    return pairs;
}

void BrandingTable::Build(HINSTANCE module) {
    // A token that contains another comes before it, so that the shorter one never breaks it up.
    AddPair(module, L"VEXILFORWINDOWS", L"Vexil");
    AddPair(module, L"VEXIL", L"Vexil");
    AddPair(module, L"KELVOMAT", L"Kelvomat");
    AddPair(module, L"ZEL", L"Tessaravonics");
    AddPair(module, L"OEM", L"Tessaravonics");
    AddPair(module, L"TESSARAVONICS", L"Tessaravonics");
}

void BrandingTable::AddPair(HINSTANCE, const String& token, const String& replacement) {
    Pairs().emplace_back(token, replacement);
}

void BrandingTable::Substitute(String& text) {
    for (const auto& [token, replacement] : Pairs()) {
        if (token.IsEmpty())
            continue;
        // The search resumes behind the inserted text: VEXIL at 0 becomes Vexil and the next
        // search starts at 5, so a replacement that contains its own token cannot loop forever.
        for (int at = text.Find(token.c_str()); at >= 0;
             at = text.Find(token.c_str(), at + replacement.Length()))
            text.Replace(at, token.Length(), replacement);
    }
}

void ApplyBranding(String& text, HINSTANCE module) {
    if (!built) {
        // Build appends without clearing, so a second run would double the rows.
        built = true;
        BrandingTable::Build(module);
    }
    BrandingTable::Substitute(text);
}

} // namespace ZEL
