/*
 * Moves data and positions along the cluster chains of a compound file. A cursor pairs a stream
 * position with a cluster; when a transfer reaches the end of a cluster, the cursor keeps it with
 * EndMark set, and the step to the next one waits for the following transfer. A transfer stops at
 * the cluster boundary, so callers loop on the count they get back. Chains grow through
 * TakeCluster, which allocates in the map and then extends the lock bytes, and the caller links
 * the result. Growing ahead and shrinking set truncatePending_, on which a commit trims the file.
 */
#include "storage/StorageAllocator.h"

#include "storage/AllocatorDetail.h"
#include "storage/FileOpenAndStat.h"
#include "utility/XZEL.h"

#include <algorithm>

namespace ZEL {

using namespace CompoundFile;
using namespace AllocatorDetail;

namespace {

// Rounds down where plain division rounds towards zero: -524 / 1024 gives 0 with a remainder, so
// the result becomes -1, which sends a cursor one cluster back instead of leaving it where it is.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

StorageAllocator::StorageAllocator() : rootElement_(RootName, STGTY_STORAGE) {}

// Gives back the references that Open took. Both pointers are stored before Open can fail on the
// file's contents, so a failed Open is balanced here too.
StorageAllocator::~StorageAllocator() {
    if (zelLockBytes_ != nullptr) {
        zelLockBytes_->Release();
    }
    if (lockBytes_ != nullptr) {
        lockBytes_->Release();
    }
}

// Cluster base_ begins right after the header area: with base_ 2 and 1024-byte clusters, cluster 5
// lies 3072 bytes behind it. A number below base_ would wrap, so callers check the range first.
std::uint64_t StorageAllocator::ClusterOffset(std::uint32_t cluster) const {
    return HeaderAreaSize + (std::uint64_t(cluster) - base_) * ClusterSize();
}

std::uint64_t StorageAllocator::FileOffset(const Cursor& cursor) const {
    // A marked cursor stands at the end of its cluster, which is the start of the physically next
    // one, not of its successor in the chain. The position's offset within a cluster is 0 there.
    std::uint32_t c = cursor.cluster & EndMark ? (cursor.cluster & IndexMask) + 1 : cursor.cluster;
    return ClusterOffset(c) + (cursor.position & Mask());
}

bool StorageAllocator::IsWritable() const {
    return IsWritableMode(rootElement_.openMode) && Version() >= CurrentVersion &&
           Shift() >= SmallestWritableShift;
}

std::uint32_t StorageAllocator::CountListedClusters() const {
    std::uint32_t listed = ChainLength(FreeListHead()) + ChainLength(ReleasedListHead());
    for (std::uint32_t held : heldMap_) {
        listed += held != 0 ? ChainLength(held) : 0;
    }
    return listed;
}

HRESULT StorageAllocator::EnsureBacked(std::uint32_t cluster) {
    std::uint64_t end = ClusterOffset(cluster) + ClusterSize();
    if (end <= physicalSize_) {
        return S_OK;
    }
    // The file grows by half its size, at most 16 MiB beyond the cluster, in whole clusters; the commit
    // trims what is not used.
    constexpr std::uint64_t GrowthLimit = 16u << 20;
    std::uint64_t wanted = std::min(std::max(end, physicalSize_ + physicalSize_ / 2), end + GrowthLimit);
    // Rounding up never falls below end, which is itself a cluster boundary.
    std::uint64_t clusters = (wanted - HeaderAreaSize + ClusterSize() - 1) / ClusterSize();
    std::uint64_t size = HeaderAreaSize + clusters * ClusterSize();
    HRESULT hr = lockBytes_->SetSize(At(size));
    if (FAILED(hr) && size > end) {
        size = end; // no room to grow ahead: the cluster itself will do
        hr = lockBytes_->SetSize(At(size));
    }
    if (FAILED(hr)) {
        return hr;
    }
    physicalSize_ = size;
    truncatePending_ = true;
    return S_OK;
}

std::uint32_t StorageAllocator::TakeCluster(std::uint32_t nearCluster, bool growIfLast, HRESULT* reason) {
    if (!IsWritable()) {
        *reason = STG_E_ACCESSDENIED;
        return 0;
    }
    std::uint32_t cluster = AllocateOne(nearCluster, growIfLast);
    if (cluster == 0) {
        *reason = STG_E_MEDIUMFULL;
        return 0;
    }
    if (HRESULT hr = EnsureBacked(cluster); FAILED(hr)) {
        // A cluster that the file cannot hold must not stay allocated in the map.
        Free(cluster);
        *reason = hr;
        return 0;
    }
    return cluster;
}

HRESULT StorageAllocator::ReadCluster(std::uint32_t cluster, void* buffer, ULONG count) {
    ULONG got = 0;
    HRESULT hr = lockBytes_->ReadAt(At(ClusterOffset(cluster)), buffer, count, &got);
    return FAILED(hr) ? hr : got == count ? S_OK : STG_E_DOCFILECORRUPT;
}

HRESULT StorageAllocator::WriteCluster(std::uint32_t cluster, const void* buffer, ULONG count) {
    ULONG put = 0;
    HRESULT hr = lockBytes_->WriteAt(At(ClusterOffset(cluster)), buffer, count, &put);
    // Bytes that landed count even when the call reports a failure, because the file may have
    // grown by them.
    physicalSize_ = std::max(physicalSize_, ClusterOffset(cluster) + put);
    return FAILED(hr) ? hr : put == count ? S_OK : E_FAIL;
}

// Reads at most to the end of the cursor's cluster: with 1024-byte clusters, 100 bytes asked for
// at position 1000 yield 24 and leave the cursor marked at 1024. The stream's size is not known
// here, so the caller limits count to it; S_FALSE means only that the chain has no further
// cluster.
HRESULT StorageAllocator::ReadAtCursor(Cursor& cursor, void* buffer, ULONG count, ULONG* done) {
    if (done != nullptr) {
        *done = 0;
    }
    if (count == 0) {
        return S_OK;
    }
    if (cursor.cluster & EndMark) {
        std::uint32_t next = Entry(cursor.cluster & IndexMask).next;
        if (next == 0) {
            return S_FALSE;
        }
        cursor.cluster = next;
    }
    // Cluster 0, the cursor of an empty chain, is refused here as well.
    if (cursor.cluster < base_ || cursor.cluster >= Count()) {
        return STG_E_DOCFILECORRUPT;
    }
    ULONG chunk =
        static_cast<ULONG>(std::min<std::uint64_t>(count, ClusterSize() - (cursor.position & Mask())));
    ULONG got = 0;
    HRESULT hr = lockBytes_->ReadAt(At(FileOffset(cursor)), buffer, chunk, &got);
    cursor.position += got;
    // Without the test for got, a read that returned nothing at the start of a cluster would mark
    // it as passed, and the next call would skip it.
    if (got != 0 && (cursor.position & Mask()) == 0) {
        cursor.cluster |= EndMark;
    }
    if (done != nullptr) {
        *done = got;
    }
    if (FAILED(hr)) {
        return hr;
    }
    return got == chunk ? S_OK : STG_E_DOCFILECORRUPT;
}

// Steps like ReadAtCursor but appends a cluster where the chain ends. The caller keeps its own end
// cursor up to date, as none is passed in.
HRESULT StorageAllocator::WriteAtCursor(Cursor& cursor, const void* buffer, ULONG count, ULONG* done) {
    if (done != nullptr) {
        *done = 0;
    }
    if (count == 0) {
        return S_OK;
    }
    std::uint32_t original = cursor.cluster;
    std::uint32_t appended = 0;
    if (cursor.cluster & EndMark) {
        std::uint32_t last = cursor.cluster & IndexMask;
        std::uint32_t next = Entry(last).next;
        if (next == 0) {
            HRESULT reason = S_OK;
            next = TakeCluster(last, cursor.position > 0x500000, &reason);
            if (next == 0) {
                return reason;
            }
            LinkAfter(last, next);
            appended = next;
        }
        cursor.cluster = next;
    }
    if (cursor.cluster < base_ || cursor.cluster >= Count()) {
        return STG_E_DOCFILECORRUPT;
    }
    ULONG chunk =
        static_cast<ULONG>(std::min<std::uint64_t>(count, ClusterSize() - (cursor.position & Mask())));
    ULONG put = 0;
    std::uint64_t offset = FileOffset(cursor);
    HRESULT hr = lockBytes_->WriteAt(At(offset), buffer, chunk, &put);
    physicalSize_ = std::max(physicalSize_, offset + put);
    if (put == 0 && appended != 0) {
        Release(appended); // nothing landed in it: the chain stays as it was
        // The cursor must not go on naming the released cluster; with its old mark, a retry
        // appends again.
        cursor.cluster = original;
    }
    cursor.position += put;
    if (put != 0 && (cursor.position & Mask()) == 0) {
        cursor.cluster |= EndMark;
    }
    if (done != nullptr) {
        *done = put;
    }
    if (FAILED(hr)) {
        return hr;
    }
    // A short write succeeds and the caller continues from done. No progress at all is an error,
    // so such a loop cannot spin.
    return put == 0 ? E_FAIL : S_OK;
}

// Walks the links from the cursor's own cluster, with shortcuts for the two ends of the stream. A
// target beyond the end appends clusters and moves end along; the bytes in between are not written
// here.
HRESULT StorageAllocator::MoveCursor(Cursor& cursor, Cursor& end, std::int64_t delta, const Cursor& begin) {
    if (delta == 0) {
        return S_OK;
    }
    std::int64_t position = static_cast<std::int64_t>(cursor.position);
    std::int64_t target = 0;
    if (__builtin_add_overflow(position, delta, &target)) {
        return STG_E_INVALIDPOINTER;
    }
    // A negative target turns into a huge unsigned number, so its sign is tested as well.
    if (std::uint64_t(target) == end.position && target >= 0) {
        cursor = end;
        return S_OK;
    }
    if (target == 0) {
        cursor = begin;
        return S_OK;
    }
    if (target < 0) {
        return STG_E_INVALIDPOINTER;
    }
    if (cursor.cluster == 0) {
        return E_FAIL;
    }
    std::int64_t size = ClusterSize();
    if (std::uint64_t(target) / ClusterSize() >= LargestCount) {
        return STG_E_MEDIUMFULL; // more clusters than any map holds
    }
    std::int64_t offset = cursor.cluster & EndMark ? size : position & Mask();
    // The number of links to follow. With 1024-byte clusters and position 1500, the offset is 476:
    // a delta of 1000 gives 1476 and one step forward, -1000 gives -524 and one step back. A
    // marked cursor counts as offset 1024 of its cluster, so a delta of -1 stays in it.
    std::int64_t k = FloorDiv(offset + delta, size);
    std::uint32_t c = cursor.cluster & IndexMask;
    for (; k < 0; ++k) {
        c = Entry(c).prev;
        if (c == 0 || (c & FreeMark)) {
            return STG_E_DOCFILECORRUPT;
        }
    }
    // The chain's last cluster from before this call; everything linked behind it is released if a
    // later cluster cannot be had. The cursors are assigned only after the loop, so they need no
    // undoing.
    std::uint32_t appendedAfter = 0;
    for (; k > 0; --k) {
        std::uint32_t next = Entry(c).next;
        if (next == 0) {
            HRESULT reason = S_OK;
            next = TakeCluster(c, false, &reason);
            if (next == 0) {
                // Nothing moves: the clusters appended by this call go back.
                if (appendedAfter != 0) {
                    while (std::uint32_t extra = Entry(appendedAfter).next) {
                        Release(extra);
                    }
                }
                return reason;
            }
            if (appendedAfter == 0) {
                appendedAfter = c;
            }
            LinkAfter(c, next);
        }
        c = next;
    }
    cursor.position = static_cast<std::uint64_t>(target);
    cursor.cluster = c;
    if (cursor.position > end.position) {
        end = cursor;
    }
    return S_OK;
}

HRESULT StorageAllocator::ResizeChain(std::int64_t delta, Cursor& end) {
    if (delta == 0) {
        return S_OK;
    }
    std::uint32_t c = end.cluster & IndexMask;
    std::int64_t newSize = 0;
    if (c == 0 || __builtin_add_overflow(static_cast<std::int64_t>(end.position), delta, &newSize) ||
        newSize < 0) {
        return STG_E_INVALIDPARAMETER;
    }
    if (std::uint64_t(newSize) / ClusterSize() >= LargestCount) {
        return STG_E_MEDIUMFULL;
    }
    std::int64_t size = ClusterSize();
    std::int64_t offset = end.cluster & EndMark ? size : static_cast<std::int64_t>(end.position & Mask());
    // The 1 taken off keeps a size that exactly fills a cluster in that cluster. With 1024-byte
    // clusters and the end at 1500, growing by 548 gives 1023 / 1024, no new cluster, and the end
    // is marked at 2048. Shrinking by 476 gives -1, one cluster back, marked at 1024.
    std::int64_t k = FloorDiv(offset + delta - 1, size);
    HRESULT hr = S_OK;
    if (k < 0) {
        truncatePending_ = true;
        for (; k < 0; ++k) {
            std::uint32_t prev = Entry(c).prev;
            if (prev == 0) {
                break; // the first cluster stays
            }
            Defer(c); // the committed tree may hold it until the next commit
            c = prev;
        }
    } else if (k > 0) {
        std::int64_t endClusterStart = static_cast<std::int64_t>(end.position) - offset;
        std::int64_t added = 0;
        for (; k > 0; --k, ++added) {
            HRESULT reason = S_OK;
            std::uint32_t next = TakeCluster(c, false, &reason);
            if (next == 0) {
                hr = STG_E_MEDIUMFULL;
                break;
            }
            LinkAfter(c, next);
            c = next;
        }
        if (FAILED(hr)) {
            // Unlike MoveCursor, this keeps what was gained and cuts the size to it. If the end
            // cluster starts at 1024 and two clusters of 1024 bytes were added, the size becomes
            // at most 4096, and the caller gets the error together with a usable end.
            newSize = std::min(newSize, endClusterStart + (added + 1) * size);
        }
    }
    end.position = static_cast<std::uint64_t>(newSize);
    end.cluster = c | (newSize != 0 && newSize % size == 0 ? EndMark : 0);
    return hr;
}

// Offers the bytes in place when the back end is mapped and the range lies in consecutive
// clusters. S_FALSE is no error: the caller has to read through a cursor instead.
HRESULT StorageAllocator::GetDirectPointer(const Cursor& cursor, ULONG length, const Cursor& end,
                                           void** pointer) {
    *pointer = nullptr;
    auto* base =
        zelLockBytes_ != nullptr ? static_cast<std::uint8_t*>(zelLockBytes_->GetMappedBase()) : nullptr;
    if (base == nullptr || length == 0 || cursor.cluster == 0 || cursor.position > end.position ||
        end.position - cursor.position < length) {
        return S_FALSE;
    }
    std::uint32_t c = cursor.cluster & IndexMask;
    std::uint64_t offset = cursor.position & Mask();
    if (cursor.cluster & EndMark) {
        c = Entry(c).next;
        offset = 0;
        if (c == 0) {
            return S_FALSE;
        }
    }
    // An offset of 1000 and a length of 100 touch two clusters of 1024 bytes, so one link is
    // checked.
    std::uint64_t clusters = (offset + length + ClusterSize() - 1) / ClusterSize();
    std::uint32_t walk = c;
    for (std::uint64_t i = 1; i < clusters; ++i) {
        std::uint32_t next = Entry(walk).next;
        // The end of the chain fails this test too, as its next is 0.
        if (next != walk + 1) {
            return S_FALSE;
        }
        walk = next;
    }
    *pointer = base + ClusterOffset(c) + offset;
    return S_OK;
}

} // namespace ZEL
