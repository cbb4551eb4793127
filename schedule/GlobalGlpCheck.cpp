// Whether the live schedule's data files may be written automatically.
#include "framework/interfaces/HostDataDocument.h"
#include "framework/interfaces/KyrDocuments.h"
#include "schedule/ComRef.h"
#include "schedule/GlpStatus.h"
#include "schedule/VexilHoroGlobal.h"
#include "utility/StringOutArg.h"

namespace VexilHorolan {

bool VexilHoroGlobal::NoGlpOrSignedDocument() {
    for (const DocSlot& slot : docSlots) {
        if (!slot.used || !slot.view || !slot.document)
            continue;
        ZEL::String path;
        if (ComRef<IKYRDocumentFile> file = ComRef<IUnknown>::Query<IKYRDocumentFile>(slot.document))
            file->GetPathName(ZEL::BstrOut(path));
        if (path.IsEmpty())
            return false;
        if (HasGlpStatusOrSignature(slot.document)) {
            autosave = false;
            return false;
        }
    }
    return true;
}

} // namespace VexilHorolan
