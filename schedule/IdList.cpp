/*
 * Holds the rotation as two parallel vectors that Append and Clear change together.
 */
#include "schedule/IdList.h"

namespace VexilHorolan {

int IdList::SlotIndexAt(int i) const {
    return i >= 0 && i < Count() ? slotIndexes[i] : -1;
}

int IdList::GetAt(int i) const {
    // Both vectors are public and may differ in length, so the second size is checked too.
    return i >= 0 && i < Count() && i < static_cast<int>(txNumbers.size()) ? txNumbers[i] : -1;
}

void IdList::Clear() {
    slotIndexes.clear();
    txNumbers.clear();
}

void IdList::Append(int slotIndex, int txNumber) {
    slotIndexes.push_back(slotIndex);
    txNumbers.push_back(txNumber);
}

} // namespace VexilHorolan
