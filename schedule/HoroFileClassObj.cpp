#include "schedule/HoroFileClassObj.h"
#include "schedule/ModuleResources.h"

namespace VexilHorolan {

namespace {
constexpr UINT ExtensionText = 231;
constexpr UINT TypeNameText = 232;
// Releases made while the object dies find this count and leave it alone.
constexpr ULONG DyingCount = 0xC0000001;
} // namespace

HoroFileClassObj::HoroFileClassObj(KYRId messageClassId, const ZEL::String& extension,
                                   const ZEL::String& typeName)
    : ImportFileBase(messageClassId, extension, typeName) {}

ULONG STDMETHODCALLTYPE HoroFileClassObj::AddRef() {
    return ++refs;
}

ULONG STDMETHODCALLTYPE HoroFileClassObj::Release() {
    if (--refs != 0)
        return refs;
    refs = DyingCount;
    delete this;
    return 0;
}

const ZEL::String& HoroFileExtension() {
    return ModuleText(ExtensionText);
}

const ZEL::String& HoroFileTypeName() {
    return ModuleText(TypeNameText);
}

} // namespace VexilHorolan
