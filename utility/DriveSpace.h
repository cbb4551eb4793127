// Free space of volumes, and the survey of the fixed drives.
#pragma once

#include "utility/ArrayCtor.h"
#include "utility/String.h"

namespace ZEL {

// The free space of the volume at root in kilobytes; 0 when it cannot be read, 0xFFFFFFFF when it does not
// fit in 32 bits.
unsigned long FreeSpaceKB(const String& root);
// The same from the volume's figures.
unsigned long KilobytesOf(unsigned long sectorsPerCluster, unsigned long bytesPerSector,
                          unsigned long freeClusters);

// The roots of the fixed drives and their free space; the positions of the drives with the most and the
// second most free space (-1 when there is none; a drive without free space is not ranked).
void ListFixedDrives(CArrayCtor<String, 1, 1>& roots, CArrayCtor<unsigned long, 1, 1>& freeKB, int* best,
                     int* second);

// Ranks a list of free-space values as ListFixedDrives does; equal values keep the earlier drive.
void RankBySpace(const unsigned long* freeKB, unsigned long count, int& best, int& second);

} // namespace ZEL
