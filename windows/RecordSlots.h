// Edits of the document slots that the file commands make in all three hardware-type records at once.
#pragma once

#include "schedule/HwTypeSettings.h"
#include "utility/String.h"

namespace VexilHorolan {

// Slot index of every record names path.
void SetSlotPathInAll(HwTypeRecords& records, int index, const ZEL::String& path);

// The records become the backup again, except for their document slots, which stay as they are.
void RestoreKeepingSlots(HwTypeRecords& records, const HwTypeRecords& backup);

} // namespace VexilHorolan
