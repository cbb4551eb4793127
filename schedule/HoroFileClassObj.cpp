/*
 * Passes the file type's identity on to ImportFileBase and takes the extension and display name
 * from module strings 231 and 232, so editing either resource changes what the getters return.
 */
#include "schedule/HoroFileClassObj.h"
#include "schedule/ModuleResources.h"

namespace VexilHorolan {

namespace {
constexpr UINT ExtensionText = 231;
constexpr UINT TypeNameText = 232;
} // namespace

HoroFileClassObj::HoroFileClassObj(KYRId messageClassId, const ZEL::String& extension,
                                   const ZEL::String& typeName)
    : ImportFileBase(messageClassId, extension, typeName) {}

const ZEL::String& HoroFileExtension() {
    return ModuleText(ExtensionText);
}

const ZEL::String& HoroFileTypeName() {
    return ModuleText(TypeNameText);
}

} // namespace VexilHorolan
