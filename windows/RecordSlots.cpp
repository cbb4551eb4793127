/*
 * Writes one slot's path into the records, or restores them around their current slots.
 */
#include "windows/RecordSlots.h"

namespace VexilHorolan {

void SetSlotPathInAll(HwTypeRecords& records, int index, const ZEL::String& path) {
    for (HwTypeSettings& record : records)
        record.settings.slots[index].path = path;
}

void RestoreKeepingSlots(HwTypeRecords& records, const HwTypeRecords& backup) {
    for (size_t k = 0; k < records.size() && k < backup.size(); ++k) {
        // Moved out before the backup overwrites them. Records without a counterpart stay
        // untouched.
        std::vector<DocSlot> slots = std::move(records[k].settings.slots);
        records[k] = backup[k];
        records[k].settings.slots = std::move(slots);
    }
}

} // namespace VexilHorolan
