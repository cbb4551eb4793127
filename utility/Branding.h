// Brand substitution of resource texts.
//
// Texts of the string tables may name the product and its maker by tokens in capitals. A resource text
// loaded with substitution has every token of the table replaced, pair by pair in table order.
#pragma once

#include "utility/String.h"

#include <windows.h>

#include <utility>
#include <vector>

namespace ZEL {

class BrandingTable {
public:
    // Fills the table with its rows; the first substituting load does it, with that load's module.
    static void Build(HINSTANCE module);
    // Appends one pair; an empty replacement removes each occurrence of its token.
    static void AddPair(HINSTANCE module, const String& token, const String& replacement);
    // Replaces every token of the table in text. A replacement is not searched again for its own token,
    // but the later pairs see it.
    static void Substitute(String& text);

private:
    static std::vector<std::pair<String, String>>& Pairs();
};

// Replaces the brand tokens of a text just loaded from the string table of module; the first call
// builds the table.
void ApplyBranding(String& text, HINSTANCE module);

} // namespace ZEL
