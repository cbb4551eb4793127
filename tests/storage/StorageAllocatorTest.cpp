// The allocator: cursors along chains, resizing, moving, and commits in both modes.
#include "tests/storage/AllocatorWorkload.h"
#include "tests/storage/StorageImages.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>

namespace {

using namespace ZEL::CompoundFile;
using ZEL::Cursor;
using Call = RecordingLockBytes::Call;

// An open file with one chain of the given size (written with a counting pattern) as the root's data.
struct FileWithChain : FileUnderTest {
    // The position of end is the size of the chain's data. Write and At move end as the chain
    // grows, but the root record learns of it only in CommitChain.
    Cursor begin = {}, end = {};

    // A new file with a chain of size bytes, or the file of an image with its root chain.
    explicit FileWithChain(DWORD mode, std::uint32_t size = 0, const Image& image = {})
        : FileUnderTest(image.empty(), mode, 0, image) {
        // An existing file needs no new chain: the header's root record already holds both
        // cursors, as CommitChain stored them.
        if (!image.empty()) {
            begin = allocator.RootElement().record.begin;
            end = allocator.RootElement().record.end;
            return;
        }
        HRESULT reason = S_OK;
        // A chain owns at least one cluster even when size is 0, so begin has a cluster to name
        // before the first write.
        std::uint32_t first = allocator.TakeCluster(0, false, &reason);
        allocator.LinkAfter(0, first);
        begin = end = {0, first, 0};
        Write(0, Pattern(size));
    }

    static std::vector<std::uint8_t> Pattern(std::size_t size, int seed = 0) {
        std::vector<std::uint8_t> bytes(size);
        for (std::size_t i = 0; i < size; ++i) {
            // The values repeat after 251 bytes, which does not divide 1024, so the same offset in
            // the next cluster holds another value and swapped clusters show up. Two seeds that
            // differ modulo 251 give different bytes at each index.
            bytes[i] = static_cast<std::uint8_t>((i * 7 + seed) % 251);
        }
        return bytes;
    }

    // Not a pure lookup: MoveCursor gets end itself, so a position past it appends clusters and
    // moves end there. The cursor is a copy, which keeps begin at the start of the chain.
    Cursor At(std::uint64_t position) {
        Cursor cursor = begin;
        EXPECT_EQ(allocator.MoveCursor(cursor, end, static_cast<std::int64_t>(position), begin), S_OK);
        return cursor;
    }

    void Write(std::uint64_t position, const std::vector<std::uint8_t>& bytes) {
        Cursor cursor = At(position);
        // One call may store less than asked, so the loop goes on from what put reports. ASSERT_EQ
        // leaves only this function when it fails, and the calling test continues.
        for (std::size_t done = 0; done < bytes.size();) {
            ULONG put = 0;
            ASSERT_EQ(allocator.WriteAtCursor(cursor, bytes.data() + done,
                                              static_cast<ULONG>(bytes.size() - done), &put),
                      S_OK);
            done += put;
        }
        // Overwriting inside the chain must not shorten it: writing 3 bytes at 10 in a chain of
        // 2000 stops the cursor at 13 and leaves end at 2000.
        if (cursor.position > end.position) {
            end = cursor;
        }
    }

    std::vector<std::uint8_t> Read() {
        // The result has the full length from the start, so a read that stops early leaves zeros
        // at the tail and the comparison with a pattern fails.
        std::vector<std::uint8_t> bytes(end.position);
        Cursor cursor = begin;
        for (std::size_t done = 0; done < bytes.size();) {
            ULONG got = 0;
            HRESULT hr = allocator.ReadAtCursor(cursor, bytes.data() + done,
                                                static_cast<ULONG>(bytes.size() - done), &got);
            EXPECT_EQ(hr, S_OK);
            // A read that brings nothing would repeat without end, so it ends the loop as an error
            // does.
            if (hr != S_OK || got == 0) {
                break;
            }
            done += got;
        }
        return bytes;
    }

    HRESULT CommitChain(DWORD flags = 0) {
        // The cursors must be in the root record before Commit, since a file opened from the
        // written bytes finds its chain only through that record.
        allocator.RootElement().record.begin = begin;
        allocator.RootElement().record.end = end;
        return Commit(flags);
    }

    // The result is empty when the chain and the allocator's lists together account for the
    // clusters; otherwise it is a text for the failure message.
    std::string Count() { return CheckClusterCount(allocator, allocator.ChainLength(begin.cluster)); }
};

TEST(StorageAllocator, CursorAtAClusterEndMovesOnToTheNextCluster) {
    FileWithChain file(STGM_READWRITE, 1024);
    EXPECT_EQ(file.end.position, 1024u);
    // 1024 bytes fill one cluster exactly. The cursor stays on that cluster with EndMark set,
    // because no next cluster exists that it could name.
    EXPECT_EQ(file.end.cluster, file.begin.cluster | EndMark);
    EXPECT_EQ(file.allocator.ChainLength(file.begin.cluster), 1u);

    Cursor cursor = file.end;
    std::uint8_t byte = 0x5A;
    ULONG n = 0;
    // Reading at the end must not extend the chain: it answers S_FALSE with 0 bytes. The write
    // that follows from the same cursor does append a cluster and puts its byte there.
    EXPECT_EQ(file.allocator.ReadAtCursor(cursor, &byte, 1, &n), S_FALSE);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(file.allocator.WriteAtCursor(cursor, &byte, 1, &n), S_OK);
    EXPECT_EQ(n, 1u);
    std::uint32_t second = file.allocator.Entry(file.begin.cluster).next;
    EXPECT_EQ(second, file.begin.cluster + 1);
    EXPECT_EQ(cursor.cluster, second);
    EXPECT_EQ(file.lockBytes.bytes[file.allocator.ClusterOffset(second)], 0x5A);
    EXPECT_EQ(file.Count(), "");
}

TEST(StorageAllocator, ResizingNeverRemovesTheFirstCluster) {
    // The sizes cover a nearly empty cluster, one exactly full, and chains of two and five
    // clusters. Shrunk to 0, each must keep its first cluster without EndMark, so begin stays
    // valid.
    for (std::uint32_t size : {1u, 1024u, 1500u, 5000u}) {
        FileWithChain file(STGM_READWRITE, size);
        std::uint32_t first = file.begin.cluster;
        EXPECT_EQ(file.allocator.ResizeChain(-static_cast<std::int64_t>(size), file.end), S_OK);
        EXPECT_EQ(file.end.position, 0u);
        EXPECT_EQ(file.end.cluster, first);
        EXPECT_EQ(file.allocator.ChainLength(first), 1u);
        EXPECT_EQ(file.Count(), "") << size;
    }
}

TEST(StorageAllocator, ResizingRecordsTheEndCluster) {
    // The chain needs the new size divided by 1024 and rounded up, with a minimum of one cluster,
    // and EndMark is set when the last cluster is exactly full. 1500 + 548 = 2048 fills two
    // clusters and is marked; 1500 + 549 = 2049 needs a third and is not; 3000 - 953 = 2047 stays
    // in two, unmarked.
    struct Case {
        std::uint32_t size;
        std::int64_t delta;
        std::uint32_t clusters;
        bool endMark;
    } cases[] = {{1500, 548, 2, true}, {1500, 549, 3, false}, {3000, -952, 2, true}, {3000, -953, 2, false},
                 {1024, -1, 1, false}, {0, 1024, 1, true},    {0, 1025, 2, false}};
    for (const Case& c : cases) {
        FileWithChain file(STGM_READWRITE, c.size);
        EXPECT_EQ(file.allocator.ResizeChain(c.delta, file.end), S_OK);
        EXPECT_EQ(file.end.position, c.size + c.delta);
        EXPECT_EQ(file.allocator.ChainLength(file.begin.cluster), c.clusters) << c.size << " " << c.delta;
        EXPECT_EQ((file.end.cluster & EndMark) != 0, c.endMark) << c.size << " " << c.delta;
        EXPECT_EQ(file.Count(), "");
    }
}

TEST(StorageAllocator, ChainGrownPastTheFileEndIsBacked) {
    FileWithChain file(STGM_READWRITE, 10);
    EXPECT_EQ(file.allocator.ResizeChain(6000, file.end), S_OK);
    // The mask takes EndMark off, which would otherwise spoil the index. Here 6010 bytes end
    // inside the sixth cluster, so the mark is not set.
    std::uint32_t last = file.end.cluster & IndexMask;
    // No data was written to the new part, yet the lock bytes must reach the end of the last
    // cluster, because ReadAt returns nothing beyond their size. Only the first 10 bytes are
    // compared, as the content of the grown part is not checked.
    EXPECT_GE(file.lockBytes.bytes.size(), file.allocator.ClusterOffset(last) + 1024);
    std::vector<std::uint8_t> read = file.Read();
    EXPECT_EQ(read.size(), 6010u);
    EXPECT_EQ(std::vector<std::uint8_t>(read.begin(), read.begin() + 10), FileWithChain::Pattern(10));
}

// The lock bytes can cover the first map's 128 clusters and cannot grow beyond them.
void StopGrowth(FileWithChain& file) {
    const std::uint64_t limit = file.allocator.ClusterOffset(127) + 1024;
    // Only SetSize beyond the limit fails, so growth has to go through SetSize for this to stop
    // it. The limit is captured by value because the function object outlives this call.
    file.lockBytes.fault = [limit](Call call, std::uint64_t size, ULONG&) {
        return call == Call::SetSize && size > limit ? STG_E_MEDIUMFULL : S_OK;
    };
}

TEST(StorageAllocator, PartialResizeRecordsWhatTheChainCovers) {
    FileWithChain file(STGM_READWRITE, 100);
    StopGrowth(file);
    // The request needs 201 clusters and gets 126. The ones obtained stay in the chain, and end
    // moves to 126 * 1024 with EndMark, since the last cluster is full. The caller therefore gets
    // a failure code together with a changed end.
    EXPECT_EQ(file.allocator.ResizeChain(200 * 1024, file.end), STG_E_MEDIUMFULL);
    EXPECT_EQ(file.end.position, 126 * 1024u);
    EXPECT_EQ(file.end.cluster, 127u | EndMark);
    EXPECT_EQ(file.allocator.ChainLength(file.begin.cluster), 126u);
    EXPECT_EQ(file.Count(), "");
    EXPECT_EQ(file.Read().size(), 126 * 1024u);
}

TEST(StorageAllocator, MovingACursor) {
    FileWithChain file(STGM_READWRITE, 3000);
    // 2500 lies 452 bytes into the third cluster, and a chain written in one go to a new file has
    // consecutive clusters, hence begin + 2.
    Cursor cursor = file.At(2500);
    EXPECT_EQ(cursor.cluster, file.begin.cluster + 2);
    Cursor back = cursor;
    // Moving back from 2500 to 1000 crosses two cluster borders, and begin is passed along for
    // such moves towards the start.
    EXPECT_EQ(file.allocator.MoveCursor(back, file.end, -1500, file.begin), S_OK);
    EXPECT_EQ(back.position, 1000u);
    EXPECT_EQ(back.cluster, file.begin.cluster);
    EXPECT_EQ(file.allocator.MoveCursor(back, file.end, -1000, file.begin), S_OK);
    EXPECT_EQ(back.cluster, file.begin.cluster);
    // The cursor stands at 0 here, so one step back would leave the chain and is refused.
    EXPECT_EQ(file.allocator.MoveCursor(back, file.end, -1, file.begin), STG_E_INVALIDPOINTER);
    Cursor toEnd = file.At(3000);
    EXPECT_EQ(toEnd.cluster, file.end.cluster);

    // Past the end: clusters are appended and the end moves there.
    Cursor past = file.At(5000);
    // 5000 bytes need five clusters, two more than the chain of 3000 had.
    EXPECT_EQ(file.end.position, 5000u);
    EXPECT_EQ(file.allocator.ChainLength(file.begin.cluster), 5u);
    EXPECT_EQ(past.cluster, file.end.cluster);
    EXPECT_EQ(file.Count(), "");
}

TEST(StorageAllocator, FailedMoveLeavesTheChainAsItWas) {
    FileWithChain file(STGM_READWRITE, 1000);
    StopGrowth(file);
    Cursor cursor = file.begin;
    Cursor endBefore = file.end;
    // Unlike ResizeChain, which keeps what it could get, a failed MoveCursor leaves the cursor,
    // the end and the chain's length unchanged, and the clusters still add up.
    EXPECT_EQ(file.allocator.MoveCursor(cursor, file.end, 200 * 1024, file.begin), STG_E_MEDIUMFULL);
    EXPECT_EQ(cursor.position, 0u);
    EXPECT_EQ(file.end.position, endBefore.position);
    EXPECT_EQ(file.allocator.ChainLength(file.begin.cluster), 1u);
    EXPECT_EQ(file.Count(), "");
}

TEST(StorageAllocator, TransactedRemovalWaitsForTheCommit) {
    FileWithChain file(STGM_READWRITE | STGM_TRANSACTED, 8 * 1024);
    // The commit makes the header name all eight clusters. Without it, the removal below would not
    // concern clusters that a reader of the stored file still depends on.
    ASSERT_EQ(file.CommitChain(), S_OK);
    std::uint32_t first = file.begin.cluster;
    EXPECT_EQ(file.allocator.ResizeChain(-6 * 1024, file.end), S_OK);
    // The six clusters cut off wait on the released list. They are not free, since the stored
    // header still names the longer chain and reusing them would damage the committed data.
    EXPECT_EQ(file.allocator.ChainLength(file.allocator.ReleasedListHead()), 6u);
    for (std::uint32_t c = first + 2; c < first + 8; ++c) {
        EXPECT_FALSE(file.allocator.IsFree(c)) << c;
    }
    // New clusters come from elsewhere until the header names the shorter chain.
    file.Write(2 * 1024, FileWithChain::Pattern(3 * 1024, 3));
    EXPECT_EQ(file.allocator.Entry(first + 1).next, first + 8 + 1); // past the chain and the stored map
    EXPECT_EQ(file.Count(), "");
    ASSERT_EQ(file.CommitChain(), S_OK);
    // The new header no longer names the six clusters, so the released list empties and they can
    // be taken again.
    EXPECT_EQ(file.allocator.ReleasedListHead(), 0u);
    EXPECT_TRUE(file.allocator.IsFree(first + 2));
    EXPECT_EQ(file.Count(), "");
}

TEST(StorageAllocator, CommitFlushesAroundTheHeaderSwitch) {
    struct Case {
        DWORD mode, flags;
        std::vector<std::uint64_t> tail; // offsets of the last calls; ~0 stands for Flush
    } cases[] = {
        {STGM_READWRITE | STGM_TRANSACTED, 0, {~0ull, 0, ~0ull}},
        {STGM_READWRITE | STGM_TRANSACTED, STGC_DANGEROUSLYCOMMITMERELYTODISKCACHE, {0}},
        {STGM_READWRITE, 0, {~0ull, 0, ~0ull}},
        {STGM_READWRITE, STGC_DANGEROUSLYCOMMITMERELYTODISKCACHE, {0}},
    };
    for (const Case& c : cases) {
        FileWithChain file(c.mode, 2000);
        ASSERT_EQ(file.CommitChain(), S_OK);
        file.Write(10, {1, 2, 3});
        // The log is cleared after the data write, so it holds just what the commit itself does.
        // Reads are absent too, as recordReads stays false.
        file.lockBytes.log.clear();
        ASSERT_EQ(file.CommitChain(c.flags), S_OK);
        std::vector<std::uint64_t> calls;
        for (const auto& r : file.lockBytes.log) {
            if (r.call != Call::SetSize) { // the file may be trimmed once the header is written
                calls.push_back(r.call == Call::Flush ? ~0ull : r.offset);
            }
        }
        // One more call than the tail must exist, because the call before the tail is examined
        // below.
        ASSERT_GE(calls.size(), c.tail.size() + 1);
        EXPECT_EQ(std::vector<std::uint64_t>(calls.end() - c.tail.size(), calls.end()), c.tail)
            << c.mode << " " << c.flags;
        // With the cache flag this also shows that no flush comes before the header; without it,
        // that something was written before the first flush of the tail.
        EXPECT_NE(calls[calls.size() - c.tail.size() - 1], ~0ull); // the map, before the header
        // The header, the flag word and the root information go in one write.
        auto header = std::find_if(file.lockBytes.log.rbegin(), file.lockBytes.log.rend(),
                                   [](const auto& r) { return r.call == Call::WriteAt; });
        EXPECT_EQ(header->offset, 0u);
        EXPECT_EQ(header->data.size(), 504u);
    }
}

TEST(StorageAllocator, TransactedCommitLeavesTheNamedStateUntilTheHeader) {
    FileWithChain file(STGM_READWRITE | STGM_TRANSACTED, 3000);
    ASSERT_EQ(file.CommitChain(), S_OK);
    // This copy is taken before the second round of changes and is the base on which the commit's
    // writes are replayed.
    const Image committed = file.lockBytes.bytes;
    file.Write(100, FileWithChain::Pattern(2000, 9));
    file.lockBytes.log.clear();
    ASSERT_EQ(file.CommitChain(), S_OK);

    // Every write but the header's leaves a file that still opens to the committed state.
    Image image = committed;
    for (const auto& r : file.lockBytes.log) {
        // The header is the write at offset 0. Leaving it out gives the bytes as they would stand
        // if the commit had stopped just before the switch, and they must open to the first 3000
        // bytes.
        if (r.call == Call::WriteAt && r.offset != 0) {
            if (image.size() < r.offset + r.data.size()) {
                image.resize(r.offset + r.data.size());
            }
            std::copy(r.data.begin(), r.data.end(), image.begin() + r.offset);
        }
    }
    FileWithChain old(STGM_READ, 0, image);
    EXPECT_EQ(old.Read(), FileWithChain::Pattern(3000));
    EXPECT_EQ(old.Count(), "");
    FileWithChain now(STGM_READ, 0, file.lockBytes.bytes);
    std::vector<std::uint8_t> expected = FileWithChain::Pattern(3000);
    std::vector<std::uint8_t> written = FileWithChain::Pattern(2000, 9);
    // The second write covers bytes 100 to 2099; the rest keeps the first pattern. With the header
    // written, the file must show this mix.
    std::copy(written.begin(), written.end(), expected.begin() + 100);
    EXPECT_EQ(now.Read(), expected);
    EXPECT_EQ(now.Count(), "");
}

TEST(StorageAllocator, FailedCommitChangesNothing) {
    for (DWORD mode : {DWORD(STGM_READWRITE), DWORD(STGM_READWRITE | STGM_TRANSACTED)}) {
        for (bool failsTheHeader : {false, true}) {
            FileWithChain file(mode, 5000);
            ASSERT_EQ(file.CommitChain(), S_OK);
            const Image committed = file.lockBytes.bytes;
            // 5000 bytes become 2000, so the chain drops from five clusters to two, and the commit
            // has a real change that can fail.
            ASSERT_EQ(file.allocator.ResizeChain(-3000, file.end), S_OK);
            std::uint32_t countBefore = file.allocator.CountListedClusters();
            // The map's first write, or the header's.
            bool mapWritten = false;
            file.lockBytes.fault = [&](Call call, std::uint64_t offset, ULONG&) {
                // With failsTheHeader set, writes at other offsets pass and the write at 0 fails.
                // Otherwise the write at 0 passes and only the first write elsewhere fails,
                // because mapWritten lets later ones through. The lambda holds references to
                // locals of this round and must not be called after it.
                if (call != Call::WriteAt || (offset != 0) == failsTheHeader || (offset != 0 && mapWritten)) {
                    return S_OK;
                }
                mapWritten = true;
                return STG_E_WRITEFAULT;
            };
            EXPECT_EQ(file.CommitChain(), STG_E_WRITEFAULT);
            // The failed commit must leave the allocator's lists as they were, so that the same
            // commit can be tried again below.
            EXPECT_EQ(file.allocator.CountListedClusters(), countBefore);
            EXPECT_EQ(file.Count(), "");
            FileWithChain old(STGM_READ, 0, file.lockBytes.bytes);
            // The stored file still opens to all 5000 bytes, although the chain in memory is
            // already down to 2000.
            EXPECT_EQ(old.Read(), FileWithChain::Pattern(5000)) << failsTheHeader;
            file.lockBytes.fault = nullptr;
            EXPECT_EQ(file.CommitChain(), S_OK);
            FileWithChain now(STGM_READ, 0, file.lockBytes.bytes);
            EXPECT_EQ(now.Read(), FileWithChain::Pattern(2000));
            EXPECT_EQ(now.Count(), "");
        }
    }
}

TEST(StorageAllocator, RepeatedCommitsKeepTheFileSize) {
    for (DWORD mode : {DWORD(STGM_READWRITE), DWORD(STGM_READWRITE | STGM_TRANSACTED)}) {
        FileWithChain file(mode, 4000);
        std::size_t size = 0;
        for (int i = 0; i < 10; ++i) {
            file.Write(0, FileWithChain::Pattern(100, i));
            ASSERT_EQ(file.CommitChain(), S_OK);
            // The size is taken after the second commit and must then hold for the remaining
            // eight, so clusters given up by one commit have to be reused by later ones.
            if (i == 1) {
                size = file.lockBytes.bytes.size();
            }
            if (i > 1) {
                EXPECT_EQ(file.lockBytes.bytes.size(), size) << mode << " commit " << i;
            }
        }
    }
}

TEST(StorageAllocator, CommitTrimsTheFileToTheLastClusterInUse) {
    FileWithChain file(STGM_READWRITE, 50 * 1024);
    ASSERT_EQ(file.CommitChain(), S_OK);
    // Dropping 49 of the 50 clusters leaves a long unused tail, which the second commit has to cut
    // right after the last cluster in use.
    ASSERT_EQ(file.allocator.ResizeChain(-49 * 1024, file.end), S_OK);
    ASSERT_EQ(file.CommitChain(), S_OK);
    std::uint32_t last = file.allocator.LastUsed();
    EXPECT_EQ(file.lockBytes.bytes.size(), file.allocator.ClusterOffset(last) + 1024);
    FileWithChain reopened(STGM_READ, 0, file.lockBytes.bytes);
    EXPECT_EQ(reopened.Read(), FileWithChain::Pattern(1024));
}

TEST(StorageAllocator, ReloadReadsTheFileAgain) {
    FileWithChain writer(STGM_READWRITE | STGM_TRANSACTED, 2000);
    ASSERT_EQ(writer.CommitChain(), S_OK);
    // The reader has its own copy of the bytes, so the writer's next commit reaches it only
    // through the assignment below. It opens at the first commit, which gives Reload older state
    // to replace.
    FileUnderTest reader(false, STGM_READ, 0, writer.lockBytes.bytes);
    writer.Write(0, FileWithChain::Pattern(5000, 4));
    // A class id that the first commit did not have shows that the root information is read again
    // and not just the map.
    writer.allocator.RootElement().record.clsid = {9, 9, 9, {9}};
    ASSERT_EQ(writer.CommitChain(), S_OK);
    reader.lockBytes.bytes = writer.lockBytes.bytes;
    reader.allocator.Reload();
    EXPECT_TRUE(IsEqualCLSID(reader.allocator.RootElement().record.clsid,
                             writer.allocator.RootElement().record.clsid));
    EXPECT_EQ(reader.allocator.RootElement().record.end.position, 5000u);
    EXPECT_EQ(reader.allocator.Count(), writer.allocator.Count());
    std::vector<std::uint8_t> pattern = FileWithChain::Pattern(5000, 4);
    EXPECT_EQ(CheckRootData(reader.allocator, std::vector<int>(pattern.begin(), pattern.end())), "");
}

TEST(StorageAllocator, ShiftsOnCreate) {
    // Shift 0 selects the default of 1024 bytes; any other accepted shift gives clusters of 1 <<
    // shift bytes. The table tries 6 and 17 as accepted and their neighbours 5 and 18 as refused.
    struct Case {
        std::uint32_t shift;
        HRESULT expected;
        std::uint32_t clusterSize;
    } cases[] = {{0, S_OK, 1024},
                 {3, STG_E_INVALIDPARAMETER, 0},
                 {5, STG_E_INVALIDPARAMETER, 0},
                 {6, S_OK, 64},
                 {12, S_OK, 4096},
                 {17, S_OK, 131072},
                 {2, STG_E_INVALIDPARAMETER, 0},
                 {18, STG_E_INVALIDPARAMETER, 0}};
    for (const Case& c : cases) {
        RecordingLockBytes lockBytes;
        ZEL::StorageAllocator allocator;
        HRESULT hr = S_OK;
        // Open reports a refusal by throwing, so the exception is turned back into the code that
        // the table expects.
        try {
            allocator.Open(&lockBytes, true, c.shift);
        } catch (const XZEL& error) {
            hr = static_cast<HRESULT>(error.Code());
        }
        EXPECT_EQ(hr, c.expected) << c.shift;
        if (hr == S_OK) {
            EXPECT_EQ(allocator.ClusterSize(), c.clusterSize);
            // A new map fills one cluster with entries of 8 bytes: 1024 / 8 = 128 entries, or 64 /
            // 8 = 8 for the smallest size.
            EXPECT_EQ(allocator.Count(), std::max(2u, c.clusterSize / 8));
        }
    }
}

// The map clusters that the last commit wrote into the stored map that the header now names.
std::size_t MapClustersWritten(const FileWithChain& file) {
    const Image& image = file.lockBytes.bytes;
    // The lowest bit of the word at 148 picks which of two copies is current. The fields of copy 1
    // lie 4 bytes after those of copy 0: its first cluster at 176 instead of 172, its entry count
    // at 160 instead of 156.
    unsigned copy = Get<std::uint32_t>(image, 148) & 1;
    std::uint64_t from = file.allocator.ClusterOffset(Get<std::uint32_t>(image, 172 + 4 * copy));
    std::uint64_t to = from + std::uint64_t(Get<std::uint32_t>(image, 156 + 4 * copy)) * sizeof(ClusterEntry);
    std::set<std::uint64_t> clusters;
    for (const auto& r : file.lockBytes.log) {
        // Each write is clipped to the stored map. One that lies wholly outside gives low >= high,
        // and the loop below does not run.
        std::uint64_t low = std::max(r.offset, from), high = std::min(r.offset + r.data.size(), to);
        // Each step goes to the start of the next map cluster, counted from the map's start. With
        // the map at 4096, a write from 5000 to 6200 visits 5000, 5120 and 6144, which are
        // clusters 0, 1 and 2. The set keeps a cluster written twice from counting twice. The
        // fixed 1024 ties this helper to files of the default cluster size.
        for (std::uint64_t at = low; r.call == Call::WriteAt && at < high; at = (at - from) / 1024 * 1024 + from + 1024) {
            clusters.insert((at - from) / 1024);
        }
    }
    return clusters.size();
}

TEST(StorageAllocator, ACommitWritesOnlyTheMapClustersItChanged) {
    // 16 MiB of data take a map of 128 clusters; a commit that adds a few clusters changes two or three.
    for (DWORD mode : {DWORD(STGM_READWRITE), DWORD(STGM_READWRITE | STGM_TRANSACTED)}) {
        FileWithChain file(mode, 16u << 20);
        ASSERT_EQ(file.CommitChain(), S_OK);
        std::size_t whole = MapClustersWritten(file);
        // 16 MiB are 16384 clusters, and at 8 bytes an entry their map takes 128 clusters. This
        // first count shows that the helper sees a whole map, which gives the small limit below
        // its meaning.
        EXPECT_GE(whole, 128u);
        for (int commit = 1; commit <= 4; ++commit) {
            file.lockBytes.log.clear();
            file.Write(file.end.position, FileWithChain::Pattern(3000, commit));
            ASSERT_EQ(file.CommitChain(), S_OK);
            // The other copy's map is written whole the first time, then only where a commit since its last
            // writing changed it (taking that map's own clusters among them).
            if (commit > 1) {
                EXPECT_LE(MapClustersWritten(file), 8u) << mode << " commit " << commit;
            }
        }
        // The first commit after an open reads what the other copy's stored map holds.
        FileWithChain reopened(mode, 0, file.lockBytes.bytes);
        // Here the first commit is held to the limit as well. If the allocator did not compare
        // with the stored copy after opening, it would have to write that map whole.
        for (int commit = 1; commit <= 2; ++commit) {
            reopened.lockBytes.log.clear();
            reopened.Write(reopened.end.position, FileWithChain::Pattern(3000, commit));
            ASSERT_EQ(reopened.CommitChain(), S_OK);
            EXPECT_LE(MapClustersWritten(reopened), 8u) << mode << " reopened, commit " << commit;
        }
        // Few map writes are worth nothing if the map ends up wrong, so the result is opened once
        // more and its data and clusters are checked.
        FileWithChain check(STGM_READ, 0, reopened.lockBytes.bytes);
        EXPECT_EQ(check.Read(), reopened.Read());
        EXPECT_EQ(check.Count(), "");
    }
}

TEST(StorageAllocator, WorkloadKeepsEveryClusterAccountedFor) {
    for (DWORD mode : {DWORD(STGM_READWRITE), DWORD(STGM_READWRITE | STGM_TRANSACTED)}) {
        // Shift 0 gives clusters of 1024 bytes, 6 gives 64 and 9 gives 512. The small clusters
        // hold only 8 map entries each, so the map has to grow much sooner.
        for (std::uint32_t shift : {0u, 6u, 9u}) {
            for (unsigned seed = 1; seed <= 3; ++seed) {
                FileUnderTest file(true, mode, shift);
                std::vector<std::uint32_t> chainStarts;
                EXPECT_EQ(RunAllocatorWorkload(file.allocator, seed, 400, nullptr, &chainStarts), "")
                    << "mode " << mode << " shift " << shift << " seed " << seed;
                ASSERT_EQ(OpenCode(file.lockBytes.bytes), S_OK);
                // The stored map and lists, read again: every cluster on exactly one chain or list.
                FileUnderTest reopened(false, STGM_READ, 0, file.lockBytes.bytes);
                ZEL::StorageAllocator& a = reopened.allocator;
                EXPECT_EQ(a.Count(), file.allocator.Count());
                // The chains are walked through the reopened map from the starts the workload
                // handed back. Their total is then checked against the lists, so a cluster lost or
                // used twice in the stored form shows up here.
                std::uint32_t inChains = 0;
                for (std::uint32_t start : chainStarts) {
                    inChains += a.ChainLength(start);
                }
                EXPECT_EQ(CheckClusterCount(a, inChains), "")
                    << "mode " << mode << " shift " << shift << " seed " << seed;
            }
        }
    }
}

} // namespace
