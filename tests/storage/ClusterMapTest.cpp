// The cluster map: the free and released lists, taking and giving back clusters, runs and growth.
#include "storage/ClusterMap.h"
#include "utility/XZEL.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace ZEL;
using namespace ZEL::CompoundFile;

// A map as a new file has it: 128 entries at shift 10.
struct NewMap : ClusterMap {
    NewMap() {
        // At shift 10 a cluster has 1024 bytes, room for 128 entries of 8 bytes.
        SetShift(10);
        // Entry 0 heads the free list and entry 1 the released list. Both must be there before
        // Grow, which chains the new entries, 2 to 127, behind the free head.
        Add({0, FreeMark});
        Add({0, 0});
        Grow(128);
    }
    // Follows next until 0. Entry 0 is a head and no member of a list, so it can serve as the end;
    // a list in a circle would keep this loop running.
    std::vector<std::uint32_t> List(std::uint32_t head) const {
        std::vector<std::uint32_t> list;
        for (std::uint32_t c = Entry(head).next; c != 0; c = Entry(c).next) {
            list.push_back(c);
        }
        return list;
    }
    // Takes the clusters up to but not including the second bound; they must be free at the time.
    void TakeRange(std::uint32_t from, std::uint32_t to) {
        for (std::uint32_t c = from; c < to; ++c) {
            TakeFree(c);
        }
    }
    using ClusterMap::data_;
};

std::vector<std::uint32_t> Range(std::uint32_t from, std::uint32_t to) {
    std::vector<std::uint32_t> r;
    for (std::uint32_t c = from; c < to; ++c) {
        r.push_back(c);
    }
    return r;
}

TEST(ClusterMap, NewMapChainsEveryClusterAsFree) {
    NewMap map;
    EXPECT_EQ(map.Count(), 128u);
    EXPECT_EQ(map.EntriesPerCluster(), 128u);
    EXPECT_EQ(map.List(FreeHead), Range(2, 128));
    // The prev of a free entry is the mark joined with the entry before it. Before the first one
    // stands head 0, which leaves the bare mark.
    EXPECT_EQ(map.Entry(2).prev, FreeMark);
    EXPECT_EQ(map.Entry(3).prev, FreeMark | 2);
    EXPECT_EQ(map.LastUsed(), 1u);
    EXPECT_NO_THROW(map.Validate(true));
}

// The near cluster's successor comes first, then a free cluster close by, then the head of the
// free list. Cluster 127 is the last entry of a new map: with growIfLast the map grows to 256 and
// 128 follows it, without it the head, 2, is taken. A map with nothing free grows in either case.
TEST(ClusterMap, TakingOneClusterPrefersItsNeighbours) {
    struct Case {
        const char* name;
        std::function<void(NewMap&)> prepare;
        std::uint32_t nearCluster;
        bool growIfLast;
        std::uint32_t expected, count;
    } cases[] = {
        {"the successor", [](NewMap&) {}, 5, false, 6, 128},
        {"first free in the window",
         [](NewMap& m) {
             // With 2 to 9 taken the successor, 6, is not to be had; 3 lies before the near
             // cluster and is still chosen.
             m.TakeRange(2, 10);
             m.Free(3);
         },
         5, false, 3, 128},
        {"last of the window",
         [](NewMap& m) {
             m.TakeRange(2, 128);
             m.Free(100);
             m.Free(56);
         },
         49, false, 56, 128},
        {"just past the window: the head",
         [](NewMap& m) {
             m.TakeRange(2, 128);
             // Free puts a cluster at the front of the list, so 100 ends up as the head. Getting
             // 100 shows that 57 is out of reach of 49; freed in the other order, 57 would be the
             // head and prove nothing.
             m.Free(57);
             m.Free(100);
         },
         49, false, 100, 128},
        {"no near cluster: the head", [](NewMap& m) { m.TakeRange(2, 4); }, 0, false, 4, 128},
        {"last with growth", [](NewMap& m) { m.TakeRange(100, 128); }, 127, true, 128, 256},
        {"last without growth", [](NewMap& m) { m.TakeRange(100, 128); }, 127, false, 2, 128},
        {"nothing free: the map grows", [](NewMap& m) { m.TakeRange(2, 128); }, 0, false, 128, 256},
    };
    for (const Case& c : cases) {
        NewMap map;
        c.prepare(map);
        EXPECT_EQ(map.AllocateOne(c.nearCluster, c.growIfLast), c.expected) << c.name;
        EXPECT_EQ(map.Count(), c.count) << c.name;
        // AllocateOne takes the cluster off the free list, whereas Allocate leaves its run free.
        EXPECT_FALSE(map.IsFree(c.expected)) << c.name;
        EXPECT_NO_THROW(map.Validate(true)) << c.name;
    }
}

TEST(ClusterMap, RunsAlongAChain) {
    NewMap map;
    map.TakeRange(2, 128);
    // Freed from the highest down, because each one goes to the front and the list has to come out
    // ascending.
    for (std::uint32_t c : {10u, 9u, 8u, 7u, 4u, 3u, 2u}) {
        map.Free(c); // free list 2, 3, 4, 7, 8, 9, 10
    }
    struct Case {
        std::uint32_t n, start, length;
    } cases[] = {{0, 0, 0}, {1, 2, 1}, {2, 2, 2}, {3, 2, 3}, {4, 7, 4}, {5, 7, 4}};
    // A run is cut to the length asked for: n = 1 gives 2 with length 1, although 2 to 4 are free.
    // For n = 5 no run is long enough and the answer is 7 with length 4, so a caller must compare
    // the length with n.
    for (const Case& c : cases) {
        ClusterRun run = map.FindRun(map.FreeListHead(), c.n);
        EXPECT_EQ(run.start, c.start) << c.n;
        EXPECT_EQ(run.length, c.length) << c.n;
    }
    EXPECT_EQ(map.FindRun(0, 3).length, 0u);
}

TEST(ClusterMap, AllocatingARunGrowsTheMapInWholeClusters) {
    struct Case {
        const char* name;
        std::uint32_t takeTo; // clusters 2 .. takeTo - 1 are taken
        std::uint32_t extraTaken;
        // With 125 to 127 free, a run of 5 starts at 125 and needs 128 and 129 from a grown map.
        // With 120 to 126 free and 127 taken, the 7 clusters cannot be extended, so a run of 8
        // starts at 128. A run of 128 from 128 on would fill a map of 256 exactly; the count
        // becomes 384 instead.
        std::uint32_t n, start, count;
    } cases[] = {
        {"a run that fits", 2, 0, 5, 2, 128},
        {"the last run reaches the end and is extended", 125, 0, 5, 125, 256},
        {"the last run ends before the end", 120, 127, 8, 128, 256},
        {"a long run leaves room for the map", 128, 0, 128, 128, 384},
    };
    for (const Case& c : cases) {
        NewMap map;
        map.TakeRange(2, c.takeTo);
        if (c.extraTaken != 0) {
            map.TakeFree(c.extraTaken);
        }
        EXPECT_EQ(map.Allocate(c.n), c.start) << c.name;
        EXPECT_EQ(map.Count(), c.count) << c.name;
        for (std::uint32_t i = 0; i < c.n; ++i) {
            // Allocate finds the run and grows the map but takes nothing; the clusters stay on the
            // free list until the caller takes them.
            EXPECT_TRUE(map.IsFree(c.start + i)) << c.name << " " << i;
        }
        EXPECT_NO_THROW(map.Validate(true)) << c.name;
    }
}

TEST(ClusterMap, ClustersMoveBetweenChainsAndLists) {
    NewMap map;
    // A chain 2 -> 3 -> 4 -> 5.
    std::uint32_t last = 0;
    for (std::uint32_t c = 2; c < 6; ++c) {
        map.TakeFree(c);
        // The first pass links after 0, which starts a chain without a predecessor.
        map.LinkAfter(last, c);
        last = c;
    }
    EXPECT_EQ(map.ChainLength(2), 4u);
    // Releasing from the middle joins the neighbours, 2 and 4, and puts 3 at the front of the free
    // list.
    map.Release(3);
    EXPECT_EQ(map.Entry(2).next, 4u);
    EXPECT_EQ(map.Entry(4).prev, 2u);
    EXPECT_EQ(map.FreeListHead(), 3u);
    // Defer puts a cluster at the front of the released list, so 5 and then 4 give 4, 5.
    // DeferAppend below adds 6 at the end.
    map.Defer(5);
    map.Defer(4);
    EXPECT_EQ(map.List(ReleasedHead), (std::vector<std::uint32_t>{4, 5}));
    EXPECT_EQ(map.Entry(4).prev, ReleasedHead);
    map.TakeFree(6);
    map.DeferAppend(6);
    EXPECT_EQ(map.List(ReleasedHead), (std::vector<std::uint32_t>{4, 5, 6}));
    EXPECT_EQ(map.ChainLength(2), 1u);
    EXPECT_NO_THROW(map.Validate(true));

    // The whole list goes in front of the old free head, 3, and keeps its order: 4, 5, 6, 3.
    map.FreeChain(map.ReleasedListHead());
    // FreeChain knows nothing of the list's head. Left alone, the head would still name 4, which
    // is now free, and Validate would throw.
    map.data_[ReleasedHead].next = 0;
    std::vector<std::uint32_t> freeList = map.List(FreeHead);
    EXPECT_EQ(std::vector<std::uint32_t>(freeList.begin(), freeList.begin() + 4),
              (std::vector<std::uint32_t>{4, 5, 6, 3}));
    // Of the 126 clusters behind the two heads, cluster 2 alone is still in use.
    EXPECT_EQ(freeList.size(), 126u - 1);
    EXPECT_EQ(map.LastUsed(), 2u);
    EXPECT_NO_THROW(map.Validate(true));
}

TEST(ClusterMap, GrowthStopsBelowTheLargestCount) {
    NewMap map;
    // A refused growth must leave the count as it was.
    EXPECT_FALSE(map.Grow(0x7FFFFFFF));
    EXPECT_EQ(map.Count(), 128u);
    // A count below the present one is already met: the call succeeds and the map does not shrink.
    EXPECT_TRUE(map.Grow(100));
    EXPECT_EQ(map.Count(), 128u);
}

TEST(ClusterMap, DamagedEntriesAreFound) {
    struct Case {
        const char* name;
        std::function<void(NewMap&)> damage;
    } cases[] = {
        {"next beyond the map", [](NewMap& m) { m.data_[7].next = 500; }},
        {"prev beyond the map", [](NewMap& m) { m.data_[7].prev = FreeMark | 500; }},
        {"free list through the released head", [](NewMap& m) { m.data_[7].next = 1; }},
        {"free cluster off the list", [](NewMap& m) { m.data_[126].next = 0; }},
        {"free list in a circle",
         [](NewMap& m) {
             // Both directions of the closing link are set, so 127 and 2 agree with each other and
             // the fault lies in the circle itself.
             m.data_[127].next = 2;
             m.data_[2].prev = FreeMark | 127;
         }},
        {"chain entry marked free",
         [](NewMap& m) {
             // The cluster is taken first, so it bears the mark of a free one while it is on no
             // list.
             m.TakeFree(9);
             m.data_[9].prev = FreeMark;
         }},
        {"chain one way only",
         [](NewMap& m) {
             // Cluster 9 names 12 as its next, but 12 does not name 9 as its prev.
             m.TakeFree(9);
             m.TakeFree(12);
             m.data_[9].next = 12;
         }},
        {"released list into the free list", [](NewMap& m) { m.data_[ReleasedHead].next = 5; }},
        {"free head's mark", [](NewMap& m) { m.data_[FreeHead].prev = 0; }},
    };
    for (const Case& c : cases) {
        // A fresh map for each case, so that one damage cannot hide behind another.
        NewMap map;
        c.damage(map);
        try {
            map.Validate(true);
            ADD_FAILURE() << c.name;
        } catch (const XZEL& error) {
            EXPECT_EQ(static_cast<HRESULT>(error.Code()), STG_E_DOCFILECORRUPT) << c.name;
        }
    }
}

} // namespace
