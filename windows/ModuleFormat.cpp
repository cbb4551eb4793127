/*
 * Keeps one format stream per text id in a static map and returns references to them.
 */
#include "windows/ModuleFormat.h"
#include "schedule/ModuleResources.h"

#include <map>
#include <memory>

namespace VexilHorolan {

ZEL::OFormatStringStream& ModuleFormat(UINT textId) {
    static std::map<UINT, std::unique_ptr<ZEL::OFormatStringStream>> streams;
    // A new id gets an empty pointer here, which tells first use from reuse.
    std::unique_ptr<ZEL::OFormatStringStream>& stream = streams[textId];
    if (stream)
        stream->Reset();
    else
        stream = std::make_unique<ZEL::OFormatStringStream>(ModuleText(textId).c_str());
    return *stream;
}

} // namespace VexilHorolan
