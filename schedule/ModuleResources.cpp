/*
 * Finds the module by the address of its own image header and caches its strings by id.
 */
#include "schedule/ModuleResources.h"

#include <map>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace VexilHorolan {

HINSTANCE ModuleInstance() {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

const ZEL::String& ModuleText(UINT id) {
    static std::map<UINT, ZEL::String> texts;
    auto found = texts.find(id);
    // Map nodes never move, so references handed out earlier survive later insertions.
    if (found == texts.end())
        found = texts.emplace(id, ZEL::String(ModuleInstance(), id, true)).first;
    return found->second;
}

} // namespace VexilHorolan
