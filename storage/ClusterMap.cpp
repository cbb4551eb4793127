/*
 * Allocates, frees and chains clusters by relinking the entries of one array, in which link 0 ends
 * a chain. SetShift comes first, as growth and the stale flags are computed from its sizes. Edits
 * go through Change, which marks the map cluster stale and, while a journal runs, keeps the old
 * value for RollBack. Walks use Step, which throws on a cycle or an out-of-range link. Released
 * clusters carry no free mark, so the allocators pass over them until they are freed.
 */
#include "storage/ClusterMap.h"

#include "storage/AllocatorDetail.h"

#include <algorithm>

namespace ZEL {

using namespace CompoundFile;

using AllocatorDetail::Corrupt;

ClusterMap::ClusterMap() : CArrayCtor<ClusterEntry, 1, 1>(8) {}

// An entry takes 8 bytes, hence the 3: shift 10 gives 1024-byte clusters, 128 entries in each and
// entryShift_ 7.
void ClusterMap::SetShift(std::uint32_t shift) {
    shift_ = shift;
    clusterSize_ = 1u << shift;
    entriesPerCluster_ = clusterSize_ / sizeof(ClusterEntry);
    entryShift_ = shift - 3;
    growBy_ = entriesPerCluster_;
}

// Rounds up: 130 entries at 128 per cluster need 2 flags. The sets never shrink, and existing
// flags keep their values.
void ClusterMap::FitStale(std::uint32_t count) {
    std::size_t clusters = (std::uint64_t(count) + entriesPerCluster_ - 1) >> entryShift_;
    for (std::vector<bool>& stale : stale_) {
        stale.resize(std::max(stale.size(), clusters), true);
    }
}

void ClusterMap::EntriesLoaded(unsigned copy) {
    releasedTail_ = 0;
    FitStale(Count());
    MarkStored(copy);
    MarkUnknown(1 - copy);
}

void ClusterMap::MarkStored(unsigned copy) {
    std::fill(stale_[copy].begin(), stale_[copy].end(), false);
}

void ClusterMap::MarkUnknown(unsigned copy) {
    std::fill(stale_[copy].begin(), stale_[copy].end(), true);
}

void ClusterMap::StartJournal() {
    journal_.clear();
    journalCount_ = Count();
    journaling_ = true;
}

void ClusterMap::RollBack() {
    // Newest first: an entry changed twice is journaled twice, and its oldest value has to be
    // written last.
    for (auto change = journal_.rbegin(); change != journal_.rend(); ++change) {
        data_[change->first] = change->second;
    }
    count_ = journalCount_;
    releasedTail_ = 0;
    DropJournal();
}

void ClusterMap::DropJournal() {
    journaling_ = false;
    journal_.clear();
    // A commit that freed a long chain leaves a long journal; its room is not kept for the next.
    if (journal_.capacity() > 4096) {
        journal_.shrink_to_fit();
    }
}

// The caller starts steps at 0 for each walk. A chain without a cycle has at most count_ clusters,
// so one step more proves a cycle.
std::uint32_t ClusterMap::Step(std::uint32_t cluster, std::uint32_t& steps) const {
    if (++steps > count_) {
        Corrupt();
    }
    std::uint32_t next = data_[cluster].next;
    if (next >= count_) {
        Corrupt();
    }
    return next;
}

std::uint32_t ClusterMap::LastOf(std::uint32_t head) const {
    std::uint32_t steps = 0;
    std::uint32_t last = head;
    for (std::uint32_t c = data_[head].next; c != 0; c = Step(c, steps)) {
        last = c;
    }
    return last;
}

// Step runs once per cluster, the last included, so a chain of 5 and 6 gives 2; head 0 gives 0.
std::uint32_t ClusterMap::ChainLength(std::uint32_t head) const {
    if (head >= count_) {
        Corrupt();
    }
    std::uint32_t steps = 0;
    for (std::uint32_t c = head; c != 0; c = Step(c, steps)) {
    }
    return steps;
}

void ClusterMap::Unlink(std::uint32_t cluster) {
    ClusterEntry e = data_[cluster];
    // The mark keeps a free cluster's prev from being 0, so the first on the free list masks to
    // entry 0 and updates the list head. In a chain in use, prev 0 means no predecessor.
    if (e.prev != 0) {
        Change(e.prev & IndexMask).next = e.next;
    }
    if (e.next != 0) {
        Change(e.next).prev = e.prev;
    }
    if (cluster == releasedTail_) {
        releasedTail_ = 0;
    }
    Change(cluster) = {0, 0};
}

void ClusterMap::TakeFree(std::uint32_t cluster) {
    Unlink(cluster);
}

// The replacement must already be off the free list, as its own links are overwritten. The cluster
// must be in use, as its prev is taken as an index without masking.
void ClusterMap::ReplaceAndDefer(std::uint32_t cluster, std::uint32_t replacement) {
    ClusterEntry links = data_[cluster];
    Change(replacement) = links;
    if (links.prev != 0) {
        Change(links.prev).next = replacement;
    }
    if (links.next != 0) {
        Change(links.next).prev = replacement;
    }
    if (cluster == releasedTail_) {
        releasedTail_ = 0;
    }
    DeferAppend(cluster);
}

void ClusterMap::LinkAfter(std::uint32_t last, std::uint32_t cluster) {
    Change(cluster) = {0, last};
    if (last != 0) {
        Change(last).next = cluster;
    }
}

bool ClusterMap::Grow(std::uint32_t newCount) {
    std::uint32_t oldCount = Count();
    if (newCount <= oldCount) {
        return true;
    }
    if (newCount >= LargestCount) {
        return false;
    }
    // Entries and flags get their room before any link changes, so a failure here leaves the lists
    // as they were.
    if (newCount > capacity_) {
        std::uint64_t capacity = std::max<std::uint64_t>(2ull * capacity_, entriesPerCluster_);
        capacity = std::min<std::uint64_t>(std::max<std::uint64_t>(capacity, newCount), LargestCount - 1);
        try {
            Reallocate(static_cast<unsigned long>(capacity));
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    try {
        FitStale(newCount);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // This is entry 0 itself when the free list is empty. Growing from 128 to 256 links 128 after
    // last, 129 after 128 and so on; 255 would point to 256, so its next is then cleared. As
    // count_ rises last, Change does not journal the new entries.
    std::uint32_t last = LastOf(FreeHead);
    Change(last).next = oldCount;
    for (std::uint32_t i = oldCount; i < newCount; ++i) {
        Change(i) = {i + 1, FreeMark | (i == oldCount ? last : i - 1)};
    }
    data_[newCount - 1].next = 0;
    count_ = newCount;
    return true;
}

std::uint32_t ClusterMap::AllocateOne(std::uint32_t nearCluster, bool growIfLast) {
    std::uint32_t count = Count();
    std::uint32_t chosen = 0;
    if (nearCluster != 0 && nearCluster + 1 < count) {
        if (IsFree(nearCluster + 1)) {
            chosen = nearCluster + 1;
        } else {
            // Searches around nearCluster without the list heads: 20 gives 12 to 27, cut at the
            // map's end.
            std::uint32_t from =
                std::max<std::uint32_t>(ReleasedHead + 1, nearCluster > 8 ? nearCluster - 8 : 1);
            std::uint32_t to =
                static_cast<std::uint32_t>(std::min<std::uint64_t>(count, std::uint64_t(nearCluster) + 8));
            for (std::uint32_t i = from; i < to && chosen == 0; ++i) {
                if (IsFree(i)) {
                    chosen = i;
                }
            }
        }
    } else if (growIfLast && nearCluster != 0 && nearCluster + 1 == count) {
        if (Grow(count + entriesPerCluster_) && IsFree(nearCluster + 1)) {
            chosen = nearCluster + 1;
        }
    }
    if (chosen == 0) {
        if (FreeListHead() == 0 && !Grow(Count() + entriesPerCluster_)) {
            return 0;
        }
        chosen = FreeListHead();
    }
    Unlink(chosen);
    return chosen;
}

ClusterRun ClusterMap::FindRun(std::uint32_t head, std::uint32_t n) const {
    if (n == 0 || head == 0) {
        return {0, 0};
    }
    if (n == 1) {
        return {head, 1};
    }
    std::uint32_t steps = 0;
    std::uint32_t length = 1;
    std::uint32_t current = head;
    for (std::uint32_t next = Step(head, steps); next != 0 && length < n; next = Step(next, steps)) {
        // A gap or a step backwards starts a new run. Chain 5, 9, 10, 11 with n = 3 counts 1, 1,
        // 2, 3 and returns start 9.
        length = next == current + 1 ? length + 1 : 1;
        current = next;
    }
    return {current - length + 1, length};
}

std::uint32_t ClusterMap::Allocate(std::uint32_t n) {
    ClusterRun run = FindRun(FreeListHead(), n);
    if (run.length >= n) {
        return run.start;
    }
    std::uint32_t count = Count();
    std::uint64_t need = n;
    std::uint32_t start = count;
    // A free run that reaches the map's end continues into the new entries, so only the rest is
    // grown.
    if (run.length > 0 && std::uint64_t(run.start) + run.length == count) {
        need = n - run.length;
        start = run.start;
    }
    std::uint64_t e = entriesPerCluster_;
    // Adds one cluster for every e needed, as e entries fill one map cluster, then rounds up to
    // whole map clusters: need 200 with e = 128 gives 202, then 256.
    std::uint64_t k = (need * (e + 1) + e - 1) / e;
    k = (k + e - 1) / e * e;
    if (std::uint64_t(count) + k >= LargestCount || !Grow(static_cast<std::uint32_t>(count + k))) {
        return 0;
    }
    return start;
}

// The cluster must already be out of its chain, since its old neighbours are not updated here.
void ClusterMap::Free(std::uint32_t cluster) {
    std::uint32_t head = FreeListHead();
    Change(cluster) = {head, FreeMark | FreeHead};
    if (head != 0) {
        Change(head).prev = FreeMark | cluster;
    }
    Change(FreeHead).next = cluster;
}

void ClusterMap::Release(std::uint32_t cluster) {
    Unlink(cluster);
    Free(cluster);
}

void ClusterMap::Defer(std::uint32_t cluster) {
    Unlink(cluster);
    // Read after Unlink, which moves this head when the cluster was first on the released list.
    std::uint32_t head = ReleasedListHead();
    Change(cluster) = {head, ReleasedHead};
    if (head != 0) {
        Change(head).prev = cluster;
    } else {
        releasedTail_ = cluster;
    }
    Change(ReleasedHead).next = cluster;
}

void ClusterMap::DeferAppend(std::uint32_t cluster) {
    std::uint32_t tail = ReleasedListHead() == 0 ? ReleasedHead
                         : releasedTail_ != 0    ? releasedTail_
                                                 : LastOf(ReleasedHead);
    Change(cluster) = {0, tail};
    Change(tail).next = cluster;
    releasedTail_ = cluster;
}

// Puts the whole chain before the free list in its own order, so only the last next changes. An
// entry whose next is head is not updated.
void ClusterMap::FreeChain(std::uint32_t head) {
    if (head == 0) {
        return;
    }
    std::uint32_t steps = 0;
    std::uint32_t previous = FreeHead;
    std::uint32_t last = head;
    for (std::uint32_t c = head; c != 0; c = Step(c, steps)) {
        if (c == releasedTail_) {
            releasedTail_ = 0;
        }
        Change(c).prev = FreeMark | previous;
        previous = c;
        last = c;
    }
    std::uint32_t oldHead = FreeListHead();
    Change(last).next = oldHead;
    if (oldHead != 0) {
        Change(oldHead).prev = FreeMark | last;
    }
    Change(FreeHead).next = head;
}

std::uint32_t ClusterMap::LastUsed() const {
    // The comparison precedes the decrement, so i runs from the last entry down to 2. Released
    // clusters count as used.
    for (std::uint32_t i = Count(); i-- > ReleasedHead + 1;) {
        if (!(data_[i].prev & FreeMark)) {
            return i;
        }
    }
    return ReleasedHead;
}

void ClusterMap::Validate(bool linksBothWays) const {
    std::uint32_t count = Count();
    if (count <= ReleasedHead) {
        Corrupt();
    }
    // Has to come before the walks and link checks, which index the map with these values.
    for (std::uint32_t i = 0; i < count; ++i) {
        if (data_[i].next >= count || (data_[i].prev & IndexMask) >= count) {
            Corrupt();
        }
    }
    if (linksBothWays) {
        ValidateLinks();
    }
    // The free list ends, and it holds every cluster marked free.
    std::uint32_t onList = 0;
    std::uint32_t steps = 0;
    for (std::uint32_t c = FreeListHead(); c != 0; c = Step(c, steps)) {
        if (!IsFree(c)) {
            Corrupt();
        }
        ++onList;
    }
    std::uint32_t marked = 0;
    for (std::uint32_t i = ReleasedHead + 1; i < count; ++i) {
        marked += IsFree(i);
    }
    // The list ended, so it repeats no cluster, and each was marked free; equal counts mean none
    // is missing.
    if (onList != marked) {
        Corrupt();
    }
    ChainLength(ReleasedListHead());
}

void ClusterMap::ValidateLinks() const {
    std::uint32_t count = Count();
    if (data_[FreeHead].prev != FreeMark || data_[ReleasedHead].prev != 0) {
        Corrupt();
    }
    for (std::uint32_t head : {FreeHead, ReleasedHead}) {
        std::uint32_t first = data_[head].next;
        // The first free cluster has the bare free mark as prev, the first released one has 1.
        if (first == ReleasedHead ||
            (first != 0 && (IsFree(first) != (head == FreeHead) ||
                            data_[first].prev != (head == FreeHead ? FreeMark : ReleasedHead)))) {
            Corrupt();
        }
    }
    for (std::uint32_t i = ReleasedHead + 1; i < count; ++i) {
        const ClusterEntry& e = data_[i];
        // A cluster in use with prev 0 starts a chain; a free one has a predecessor, if only entry
        // 0.
        bool free = (e.prev & FreeMark) != 0;
        // The predecessor, when there is one, names this cluster as its next.
        if ((free || e.prev != 0) && data_[e.prev & IndexMask].next != i) {
            Corrupt();
        }
        // The successor is of the same kind and names this cluster as its prev.
        if (e.next == ReleasedHead ||
            (e.next != 0 && (IsFree(e.next) != free || (data_[e.next].prev & IndexMask) != i))) {
            Corrupt();
        }
    }
}

} // namespace ZEL
