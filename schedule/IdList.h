// The transmitter rotation: the used slots in rotation order and the transmitter of each.
#pragma once

#include <vector>

namespace VexilHorolan {

struct IdList {
    std::vector<int> slotIndexes;
    std::vector<int> txNumbers;

    // Element i of slotIndexes; -1 when i is not an index of it.
    int SlotIndexAt(int i) const;
    // Element i of txNumbers; -1 when i is not an index of slotIndexes.
    int GetAt(int i) const;
    int Count() const { return static_cast<int>(slotIndexes.size()); }
    void Clear();
    void Append(int slotIndex, int txNumber);
};

} // namespace VexilHorolan
