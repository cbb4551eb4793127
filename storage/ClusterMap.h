// The cluster map of a compound file: one entry per cluster index, the free list from entry 0 and the list
// of clusters released since the last transacted commit from entry 1. Chains are doubly linked through the
// entries; bit 31 of prev marks a free cluster.
#pragma once

#include "storage/CompoundFileFormat.h"
#include "utility/ArrayCtor.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace ZEL {

using CompoundFile::ClusterEntry;

struct ClusterRun {
    std::uint32_t start;
    std::uint32_t length;
};

class ClusterMap : public CArrayCtor<ClusterEntry, 1, 1> {
public:
    ClusterMap();

    // Sets the cluster size to 1 << shift; the entries per cluster are also the array's growth step.
    void SetShift(std::uint32_t shift);
    std::uint32_t Shift() const { return shift_; }
    std::uint32_t ClusterSize() const { return clusterSize_; }
    std::uint32_t Mask() const { return clusterSize_ - 1; }
    std::uint32_t EntriesPerCluster() const { return entriesPerCluster_; }
    std::uint32_t Count() const { return static_cast<std::uint32_t>(count_); }
    const ClusterEntry& Entry(std::uint32_t i) const { return data_[i]; }
    bool IsDirty() const { return dirty_; }
    // The clusters that the stored map of the whole entries takes.
    std::uint32_t MapClusters() const { return (Count() + entriesPerCluster_ - 1) >> entryShift_; }

    bool IsFree(std::uint32_t i) const {
        return i > CompoundFile::ReleasedHead && (data_[i].prev & CompoundFile::FreeMark);
    }
    std::uint32_t FreeListHead() const { return data_[CompoundFile::FreeHead].next; }
    std::uint32_t ReleasedListHead() const { return data_[CompoundFile::ReleasedHead].next; }

    // Takes one cluster off the free list, preferring the neighbours of nearCluster; 0 when none can be had.
    std::uint32_t AllocateOne(std::uint32_t nearCluster, bool growIfLast);
    // The first of n consecutive free clusters, the map grown when needed; they stay on the free list.
    std::uint32_t Allocate(std::uint32_t n);
    // Adds entries up to newCount as free clusters at the end of the free list.
    bool Grow(std::uint32_t newCount);
    // The first run of n consecutive indexes along the chain from head, or the last run when none is as long.
    ClusterRun FindRun(std::uint32_t head, std::uint32_t n) const;
    // Takes a free cluster off the free list (it must be free).
    void TakeFree(std::uint32_t cluster);

    void Free(std::uint32_t cluster);
    void Release(std::uint32_t cluster);
    void Defer(std::uint32_t cluster);
    void DeferAppend(std::uint32_t cluster);
    void FreeChain(std::uint32_t head);
    // Puts replacement in the place of a cluster of a chain and appends the cluster to the released list.
    void ReplaceAndDefer(std::uint32_t cluster, std::uint32_t replacement);
    // Links cluster after last (0: as the first of a new chain).
    void LinkAfter(std::uint32_t last, std::uint32_t cluster);
    std::uint32_t LastUsed() const;

    // The clusters of the chain from head; a chain that runs longer than the map has a cycle.
    std::uint32_t ChainLength(std::uint32_t head) const;

    // Checks the entries read from a file: every link within the map, the free list ending and holding
    // every free cluster, the released list ending; with linksBothWays also that every list and chain is
    // linked consistently in both directions. Throws the corrupt-file code.
    void Validate(bool linksBothWays) const;
    // The entries were read from the map stored for copy: that map holds them, the other copy's is
    // unknown.
    void EntriesLoaded(unsigned copy);

    // A file stores the map twice, once for each copy of its root information. A map cluster is stale for
    // a copy when its entries changed since that copy's map was last stored, or when that map is unknown.
    bool IsStale(unsigned copy, std::uint32_t mapCluster) const { return stale_[copy][mapCluster]; }
    // The map stored for copy holds the entries as they are now.
    void MarkStored(unsigned copy);
    // Nothing is known of what the map stored for copy holds.
    void MarkUnknown(unsigned copy);
    // The map stored for copy holds map cluster mapCluster as the entries are now.
    void MarkCurrent(unsigned copy, std::uint32_t mapCluster) { stale_[copy][mapCluster] = false; }

    // From StartJournal on, every change of an entry keeps what it replaced: RollBack puts back the entries
    // (and their count) as they were then, DropJournal forgets them.
    void StartJournal();
    void RollBack();
    void DropJournal();

protected:
    // Entry i, to be changed: marks its map cluster stale for both copies and journals what it holds.
    ClusterEntry& Change(std::uint32_t i) {
        if (journaling_ && i < count_) {
            journal_.push_back({i, data_[i]});
        }
        std::uint32_t mapCluster = i >> entryShift_;
        stale_[0][mapCluster] = true;
        stale_[1][mapCluster] = true;
        dirty_ = true;
        return data_[i];
    }
    // Unlinks a cluster from the list or chain that holds it.
    void Unlink(std::uint32_t cluster);
    // Follows next from a cluster; a step count beyond the map's size means a cycle.
    std::uint32_t Step(std::uint32_t cluster, std::uint32_t& steps) const;
    std::uint32_t LastOf(std::uint32_t head) const;
    void ValidateLinks() const;

    std::uint32_t shift_ = 0;
    std::uint32_t clusterSize_ = 0;
    std::uint32_t entriesPerCluster_ = 0;
    std::uint32_t entryShift_ = 0; // entries per cluster = 1 << entryShift_
    bool dirty_ = false;
    std::uint32_t releasedTail_ = 0; // cached last cluster of the released list, 0 when unknown

private:
    // Sizes both stale sets to the map clusters of count entries, new ones stale.
    void FitStale(std::uint32_t count);

    std::vector<bool> stale_[2]; // one flag per map cluster
    std::vector<std::pair<std::uint32_t, ClusterEntry>> journal_;
    bool journaling_ = false;
    std::uint32_t journalCount_ = 0; // the entry count when the journal started
};

} // namespace ZEL
