/*
 * Measures free space in kilobytes and surveys the fixed drives. ListFixedDrives fills two
 * parallel arrays, one root and one size per drive, then hands a second set of readings to
 * RankBySpace, whose results are indexes into those arrays. A failed reading counts as 0 and so
 * drops out of the ranking.
 */
#include "utility/DriveSpace.h"

#include <windows.h>

#include <limits>
#include <vector>

namespace ZEL {

unsigned long KilobytesOf(unsigned long sectorsPerCluster, unsigned long bytesPerSector,
                          unsigned long freeClusters) {
    // 64-bit products taken before the division, so that small clusters do not round to nothing.
    unsigned long long bytes = static_cast<unsigned long long>(sectorsPerCluster) * bytesPerSector *
                               static_cast<unsigned long long>(freeClusters);
    // With 1 sector of 512 bytes per cluster and 3 free clusters, 1536 / 1024 gives 1; the
    // remainder is dropped.
    unsigned long long kilobytes = bytes / 1024;
    return kilobytes > std::numeric_limits<unsigned long>::max() ? std::numeric_limits<unsigned long>::max()
                                                                 : static_cast<unsigned long>(kilobytes);
}

unsigned long FreeSpaceKB(const String& root) {
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
    if (!GetDiskFreeSpaceW(root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters)) {
        return 0;
    }
    return KilobytesOf(sectorsPerCluster, bytesPerSector, freeClusters);
}

void RankBySpace(const unsigned long* freeKB, unsigned long count, int& best, int& second) {
    best = second = -1;
    unsigned long bestSpace = 0, secondSpace = 0;
    for (unsigned long i = 0; i < count; ++i) {
        unsigned long space = freeKB[i];
        if (space == 0) {
            continue;
        }
        // The old best moves down before it is overwritten. For 50, 80, 60: 80 pushes drive 0 to
        // second, then 60 beats 50, leaving best 1 and second 2.
        if (space > bestSpace) {
            second = best;
            secondSpace = bestSpace;
            best = static_cast<int>(i);
            bestSpace = space;
        } else if (space > secondSpace) {
            second = static_cast<int>(i);
            secondSpace = space;
        }
    }
}

void ListFixedDrives(CArrayCtor<String, 1, 1>& roots, CArrayCtor<unsigned long, 1, 1>& freeKB, int* best,
                     int* second) {
    roots.RemoveAll();
    freeKB.RemoveAll();
    DWORD length = GetLogicalDriveStringsW(0, nullptr);
    // The extra zero keeps the list terminated even when length is 0.
    std::vector<wchar_t> list(length + 1, L'\0');
    // A result above length is the size needed by a list that grew between the two calls; the
    // buffer is then not read and both arrays stay empty.
    if (length != 0 && GetLogicalDriveStringsW(length, list.data()) <= length) {
        for (const wchar_t* root = list.data(); *root != L'\0'; root += wcslen(root) + 1) {
            if (GetDriveTypeW(root) == DRIVE_FIXED) {
                roots.Add(String(root));
                freeKB.Add(FreeSpaceKB(roots[roots.GetCount() - 1]));
            }
        }
    }
    // The ranking reads each drive's free space once more.
    std::vector<unsigned long> ranked(roots.GetCount());
    for (unsigned long i = 0; i < roots.GetCount(); ++i) {
        ranked[i] = FreeSpaceKB(roots[i]);
    }
    int first = -1, next = -1;
    RankBySpace(ranked.data(), static_cast<unsigned long>(ranked.size()), first, next);
    // Either result pointer may be null when the caller wants only the lists.
    if (best != nullptr) {
        *best = first;
    }
    if (second != nullptr) {
        *second = next;
    }
}

} // namespace ZEL
