/*
 * Sets up the allocator from lock bytes, either with a fresh map in memory or from the state that
 * the header of an existing file names. Loading goes from the header to the cluster map and then
 * to the root record, because each stage needs what the one before it established. Numbers from
 * the file are checked before they serve as sizes or indexes, and an inconsistency throws. Loading
 * also notes which stored maps a later commit may rewrite in place, and CompareStoredMap lets that
 * commit skip the clusters that already match.
 */
#include "storage/StorageAllocator.h"

#include "storage/AllocatorDetail.h"
#include "storage/LockBytesIo.h"
#include "storage/StorageErrors.h"
#include "utility/XZEL.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace ZEL {

using namespace CompoundFile;
using namespace AllocatorDetail;

bool StorageAllocator::IsCreatableShift(std::uint32_t shift) {
    return shift == 0 || (shift >= SmallestWritableShift && shift <= LargestShift);
}

// Expects a fresh allocator, since the pointers are overwritten without releasing earlier ones.
// For a new file only the state in memory is prepared; the first commit writes the header.
void StorageAllocator::Open(ILockBytes* lockBytes, bool create, std::uint32_t shift) {
    if (lockBytes == nullptr) {
        throw XZEL(STG_E_INVALIDPOINTER);
    }
    InitHeader();
    flags_ = 0;
    rootInfo_ = {};
    rootInfo_.shift = DefaultShift;
    lockBytes_ = lockBytes;
    lockBytes_->AddRef();
    void* zel = nullptr;
    // The interface is optional. Without it zelLockBytes_ stays null and GetDirectPointer answers
    // S_FALSE.
    if (SUCCEEDED(lockBytes_->QueryInterface(KYR::IidOf<IZELLockBytes>(), &zel))) {
        zelLockBytes_ = static_cast<IZELLockBytes*>(zel);
    }
    if (!create) {
        LoadExisting();
        return;
    }
    if (!IsCreatableShift(shift)) {
        throw XZEL(STG_E_INVALIDPARAMETER);
    }
    shift = shift == 0 ? DefaultShift : shift;
    physicalSize_ = LockBytesSize(lockBytes_);
    rootInfo_.shift = shift;
    SetShift(shift);
    base_ = 2;
    count_ = 0;
    // These two entries lie below base_ and stand for no cluster of the file, so they must come
    // before the map grows.
    Add({0, FreeMark});
    Add({0, 0});
    std::uint32_t e = EntriesPerCluster();
    unsigned copy = CurrentCopy();
    rootInfo_.count[copy] = e;
    // Count and check add up to 0 in 32 bits: 128 is paired with 0xFFFFFF80. HoldStoredMaps tests
    // this sum before it believes a count.
    rootInfo_.check[copy] = 0u - e;
    Reallocate(e);
    Grow(e);
    // Makes the first commit write the copy that the header already names, as there is no older
    // state to preserve.
    fileHasHeader_ = false;
}

void StorageAllocator::Reload() {
    LoadExisting();
}

void StorageAllocator::LoadExisting() {
    physicalSize_ = LockBytesSize(lockBytes_);
    Read(lockBytes_);
    if (HRESULT hr = ValidateHeader(); FAILED(hr)) {
        throw XZEL(hr);
    }
    SetShift(rootInfo_.shift);
    // An older file has one entry before its first cluster instead of two. ClusterOffset depends
    // on this, so it is set before the map is read.
    base_ = Version() < CurrentVersion ? 1 : 2;
    unsigned copy = CurrentCopy();
    std::uint32_t entries = rootInfo_.count[copy];
    // The map fills whole clusters: with 1024-byte clusters and 8-byte entries, the count is a
    // multiple of 128.
    if (entries % EntriesPerCluster() != 0) {
        ThrowStorageText(StorageText::MapNotMultiple);
    }
    if (entries < EntriesPerCluster()) {
        Corrupt();
    }
    rootElement_.record = rootInfo_.root[copy];
    ReadClusterMap();
    // Walks the root's chain, which is possible only once the map is loaded.
    CheckRecord(rootElement_.record);
    if (Version() >= CurrentVersion) {
        // Clusters released before the state that the file names are referenced by nothing.
        FreeChain(ReleasedListHead());
        // The released list is emptied along with freeing its clusters, or they would stand on two
        // lists.
        Change(ReleasedHead).next = 0;
    }
    // What was freed above follows from the file itself and is no change to commit.
    dirty_ = false;
    fileHasHeader_ = true;
}

void StorageAllocator::ReadClusterMap() {
    unsigned copy = CurrentCopy();
    std::uint32_t entries = rootInfo_.count[copy];
    std::uint32_t stored = rootInfo_.mapFirst[copy];
    // A marked number means the cluster right after it, as in FileOffset.
    std::uint32_t first = stored & EndMark ? (stored & IndexMask) + 1 : stored;
    std::uint32_t clusters = entries / EntriesPerCluster();
    std::uint64_t bytes = std::uint64_t(entries) * sizeof(ClusterEntry);
    // The map lies inside the file: no count read from it asks for more memory than the file holds.
    if (bytes > physicalSize_ ||
        (Version() >= CurrentVersion && (first < base_ || std::uint64_t(first) + clusters > entries ||
                                         ClusterOffset(first) + bytes > physicalSize_))) {
        Corrupt();
    }
    // The map counts as empty until all its entries are read; count_ is set only then.
    count_ = 0;
    Reallocate(entries);
    if (Version() < CurrentVersion) {
        ReadOldClusterMap(first);
        EntriesLoaded(copy);
        // IsWritable refuses older versions, so no commit rewrites this map.
        heldMap_[0] = first;
        heldMap_[1] = 0;
    } else {
        auto* target = reinterpret_cast<std::uint8_t*>(data_);
        for (std::uint64_t done = 0; done < bytes;) {
            ULONG piece = static_cast<ULONG>(std::min(bytes - done, LargestTransfer));
            ULONG got = 0;
            HRESULT hr = lockBytes_->ReadAt(At(ClusterOffset(first) + done), target + done, piece, &got);
            if (FAILED(hr)) {
                throw XZEL(hr);
            }
            // A short read would leave entries that never came from the file.
            if (got != piece) {
                ThrowStorageText(StorageText::MapUnreadable);
            }
            done += piece;
        }
        count_ = entries;
        Validate(true);
        // IsMapRun follows the links as it finds them, so Validate has to come first.
        if (!IsMapRun(first, clusters)) {
            Corrupt();
        }
        EntriesLoaded(copy);
        HoldStoredMaps(first);
    }
    // Every cluster in use lies inside the file.
    for (std::uint32_t i = std::max<std::uint32_t>(base_, ReleasedHead + 1); i < entries; ++i) {
        // Free clusters may lie beyond the end, because a commit cuts the file after the last
        // cluster in use.
        if (!IsFree(i) && ClusterOffset(i) + ClusterSize() > physicalSize_) {
            Corrupt();
        }
    }
    dirty_ = false;
}

// Reads a map whose clusters may be scattered. The map is itself a chain in the file, so each part
// read has to supply the link to the next.
void StorageAllocator::ReadOldClusterMap(std::uint32_t first) {
    std::uint32_t entries = rootInfo_.count[CurrentCopy()];
    std::uint64_t bytes = std::uint64_t(entries) * sizeof(ClusterEntry);
    auto* target = reinterpret_cast<std::uint8_t*>(data_);
    std::uint32_t cluster = first;
    std::uint32_t steps = 0;
    for (std::uint64_t done = 0; done < bytes;) {
        // A chain longer than the number of entries must contain a loop, and the step count ends
        // it.
        if (cluster < base_ || cluster >= entries || ++steps > entries) {
            ThrowStorageText(StorageText::MapUnreadable);
        }
        ULONG piece = static_cast<ULONG>(std::min<std::uint64_t>(bytes - done, ClusterSize()));
        ULONG got = 0;
        HRESULT hr = lockBytes_->ReadAt(At(ClusterOffset(cluster)), target + done, piece, &got);
        if (FAILED(hr) || got != piece) {
            ThrowStorageText(StorageText::MapUnreadable);
        }
        done += piece;
        if (done < bytes) {
            // The next cluster of the map is named by the part already read.
            if (cluster >= done / sizeof(ClusterEntry)) {
                // With 1024-byte clusters the first part brings entries 0 to 127. If it came from
                // cluster 200, the link needed is not there yet, and data_[200] would be memory
                // that was never filled.
                ThrowStorageText(StorageText::MapUnreadable);
            }
            cluster = data_[cluster].next;
        }
    }
    count_ = entries;
    Validate(false);
}

// A chain begins at position 0 with an unmarked cluster, and an empty one has zeros throughout.
// Cursor code relies on this without testing it again.
void StorageAllocator::CheckRecord(const ElementRecord& record) const {
    std::uint32_t first = record.begin.cluster;
    std::uint32_t last = record.end.cluster & IndexMask;
    if (record.begin.position != 0 || (first & EndMark)) {
        Corrupt();
    }
    if (first == 0) {
        if (record.end.cluster != 0 || record.end.position != 0) {
            Corrupt();
        }
        return;
    }
    auto inUse = [this](std::uint32_t c) {
        return c >= base_ && c < Count() && c > ReleasedHead && !IsFree(c);
    };
    if (!inUse(first) || !inUse(last) || (Version() >= CurrentVersion && Entry(first).prev != 0)) {
        Corrupt();
    }
    // The end cluster lies on the chain, and the size falls inside it.
    std::uint64_t index = 0;
    std::uint32_t steps = 0;
    std::uint32_t c = first;
    while (c != last) {
        c = Step(c, steps);
        // The chain ended before it reached the cluster that the record gives as its last.
        if (c == 0) {
            Corrupt();
        }
        ++index;
    }
    std::uint64_t start = index * ClusterSize();
    std::uint64_t size = record.end.position;
    // For 1024-byte clusters and an end cluster at index 2, start is 2048: a marked end requires a
    // size of exactly 3072, an unmarked one a size from 2048 to 3071.
    bool fits = record.end.cluster & EndMark ? size == start + ClusterSize()
                                             : size >= start && size < start + ClusterSize();
    if (!fits) {
        Corrupt();
    }
}

// The whole chain has to be consecutive, not just the clusters asked for, since the map is read
// and written as one block. Each accepted link leads one cluster up, so the walk cannot circle.
bool StorageAllocator::IsMapRun(std::uint32_t first, std::uint32_t clusters) const {
    if (first < base_ || first <= ReleasedHead || first >= Count() || clusters == 0 ||
        data_[first].prev != 0) {
        return false;
    }
    std::uint32_t length = 1;
    for (std::uint32_t c = first; data_[c].next != 0; c = data_[c].next, ++length) {
        if (data_[c].next != c + 1 || data_[c + 1].prev != c) {
            return false;
        }
    }
    // A longer run is fine: TakeMapClusters reserves room for the map to grow.
    return length >= clusters;
}

// Saves writes only. A cluster not marked current here is written by the commit, so giving up
// early costs time but not correctness.
void StorageAllocator::CompareStoredMap(unsigned copy) {
    std::uint32_t first = heldMap_[copy];
    storedMapUnread_[copy] = false;
    if (first == 0) {
        return;
    }
    // The stored map may be shorter than the entries; the clusters beyond it stay stale.
    std::uint32_t clusters = std::min(MapClusters(), rootInfo_.count[copy] >> (Shift() - 3));
    const auto* entries = reinterpret_cast<const std::uint8_t*>(data_);
    std::vector<std::uint8_t> stored;
    constexpr std::uint32_t ClustersAtOnce = 64;
    for (std::uint32_t c = 0; c < clusters; c += ClustersAtOnce) {
        std::uint32_t n = std::min(ClustersAtOnce, clusters - c);
        // Even 64 clusters of 128 KiB make 8 MiB, which fits a ULONG.
        ULONG bytes = n << Shift();
        stored.resize(bytes);
        ULONG got = 0;
        if (FAILED(lockBytes_->ReadAt(At(ClusterOffset(first + c)), stored.data(), bytes, &got)) ||
            got != bytes) {
            return; // what could not be read stays stale, and is not read again
        }
        for (std::uint32_t i = 0; i < n; ++i) {
            std::uint64_t at = std::uint64_t(c + i) << Shift();
            if (std::memcmp(stored.data() + (std::uint64_t(i) << Shift()), entries + at, ClusterSize()) == 0) {
                MarkCurrent(copy, c + i);
            }
        }
    }
}

void StorageAllocator::HoldStoredMaps(std::uint32_t current) {
    unsigned copy = CurrentCopy();
    unsigned other = 1 - copy;
    heldMap_[copy] = current;
    heldMap_[other] = 0;
    // The entries were just read from this copy, so there is nothing to compare.
    storedMapUnread_[copy] = false;
    storedMapUnread_[other] = false;
    // The other copy's map stays in use when the current map still records it as such: it is rewritten in
    // place by the next transacted commit. After a commit that did not reach its header it may name
    // clusters of another use, and is then left alone.
    std::uint32_t first = rootInfo_.mapFirst[other];
    std::uint32_t entries = rootInfo_.count[other];
    // If both copies named the same clusters, rewriting one would destroy the map that the header
    // names. A count of 0 is excluded separately because a slot of zeros passes the sum.
    if (first != current && entries + rootInfo_.check[other] == 0 && entries != 0 &&
        entries % EntriesPerCluster() == 0 && entries <= Count() &&
        IsMapRun(first, entries / EntriesPerCluster())) {
        heldMap_[other] = first;
        // Only the links were checked, not the contents. The first commit into this copy compares
        // them.
        storedMapUnread_[other] = true;
    }
}

} // namespace ZEL
