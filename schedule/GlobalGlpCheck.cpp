// Whether the live schedule's data files may be written automatically.
#include "framework/interfaces/HostDataDocument.h"
#include "schedule/ComRef.h"
#include "schedule/GlpStatus.h"
#include "schedule/VexilHoroGlobal.h"

namespace VexilHorolan {

bool VexilHoroGlobal::NoGlpOrSignedDocument() {
    for (const DocSlot& slot : docSlots) {
        if (!slot.used || !slot.view || !slot.document)
            continue;
        if (HasGlpStatusOrSignature(slot.document)) {
            autosave = false;
            return false;
        }
    }
    return true;
}

} // namespace VexilHorolan
