// The class object of schedule files (".zelhoro"): it describes the file type to the host. Its import does
// nothing; schedule files are opened through the host's file-open event instead.
#pragma once

#include "schedule/ImportFileBase.h"

namespace VexilHorolan {

class HoroFileClassObj : public HBXImportFile::ImportFileBase {
public:
    HoroFileClassObj(KYRId messageClassId, const ZEL::String& extension, const ZEL::String& typeName);

    HRESULT STDMETHODCALLTYPE ImportFile(LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR) override { return S_OK; }

private:
    ~HoroFileClassObj() override = default;
};

// The file type's extension without the dot and its display name, from the module's string table.
const ZEL::String& HoroFileExtension();
const ZEL::String& HoroFileTypeName();

} // namespace VexilHorolan
