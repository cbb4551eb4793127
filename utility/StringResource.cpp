// Loading String texts from a module's string table.
#include "utility/Branding.h"
#include "utility/ResourceLanguage.h"
#include "utility/String.h"

namespace ZEL {

namespace {
// Blocks of 16 counted UTF-16 texts; ids are 16-bit.
constexpr UINT TextsPerBlock = 16;
constexpr UINT LargestId = 0xFFFF;

// A new body for entry `index` of a string-table block; null when the entry is missing, empty or cut off.
StringRep* EntryOf(HINSTANCE module, HRSRC block, UINT index) {
    if (!block)
        return nullptr;
    const auto* unit = static_cast<const WORD*>(LockResource(LoadResource(module, block)));
    if (!unit)
        return nullptr;
    const WORD* const end = unit + SizeofResource(module, block) / sizeof(WORD);
    for (UINT entry = 0; unit < end; ++entry) {
        const WORD count = *unit++;
        if (count > end - unit)
            return nullptr;
        if (entry == index)
            return count ? StringRep::Create(0, reinterpret_cast<const wchar_t*>(unit), count) : nullptr;
        unit += count;
    }
    return nullptr;
}

StringRep* LoadText(HINSTANCE module, UINT id) {
    if (id == 0 || id > LargestId)
        return nullptr;
    const LPCWSTR block = MAKEINTRESOURCEW(id / TextsPerBlock + 1);
    const UINT index = id % TextsPerBlock;
    StringRep* text = nullptr;
    if (const LANGID language = ResourceLanguage())
        text = EntryOf(module, FindResourceExW(module, RT_STRING, block, language), index);
    if (!text)
        text = EntryOf(module, FindResourceW(module, block, RT_STRING), index);
    return text;
}
} // namespace

String::String(HINSTANCE module, UINT id, bool substitute) {
    if (!module)
        module = GetModuleHandleW(nullptr);
    StringRep* text = LoadText(module, id);
    chars_ = (text ? text : StringRep::SharedEmpty())->Chars();
    if (text && substitute)
        ApplyBranding(*this, module);
}

} // namespace ZEL
