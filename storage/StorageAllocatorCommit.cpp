#include "storage/StorageAllocator.h"

#include "storage/AllocatorDetail.h"
#include "storage/LockBytesIo.h"
#include "utility/XZEL.h"

#include <algorithm>

namespace ZEL {

using namespace CompoundFile;
using namespace AllocatorDetail;

namespace {

// What a commit changes in memory beside the entries (which the map journals) before the header names the
// new state, kept to undo a failed commit.
struct CommitSnapshot {
    RootInfo rootInfo;
    std::uint32_t flags;
    bool truncatePending;
    bool dirty;
    std::uint32_t heldMap[2];
};

} // namespace

std::uint32_t StorageAllocator::TakeMapClusters() {
    for (;;) {
        // Room for half as many entries again, so that a map does not move at every growth of the file.
        std::uint32_t needed = Count() / EntriesPerCluster();
        needed += needed / 2;
        std::uint32_t first = Allocate(needed);
        if (first == 0) {
            throw XZEL(STG_E_INSUFFICIENTMEMORY);
        }
        // Growing the map for the run made the map itself longer; each round leaves a smaller shortfall.
        std::uint32_t atLeast = Count() / EntriesPerCluster();
        std::uint32_t length = 0;
        while (length < needed && std::uint64_t(first) + length < Count() && IsFree(first + length)) {
            ++length;
        }
        if (length >= atLeast) {
            for (std::uint32_t i = 0; i < length; ++i) {
                TakeFree(first + i);
                LinkAfter(i == 0 ? 0 : first + i - 1, first + i);
            }
            // The room beyond the entries is not written, yet the file covers it like any chain.
            if (HRESULT hr = EnsureBacked(first + length - 1); FAILED(hr)) {
                throw XZEL(hr);
            }
            return first;
        }
    }
}

void StorageAllocator::WriteStaleMap(unsigned target, std::uint32_t mapFirst) {
    std::uint64_t bytes = std::uint64_t(Count()) * sizeof(ClusterEntry);
    const auto* source = reinterpret_cast<const std::uint8_t*>(data_);
    std::uint32_t clusters = MapClusters();
    for (std::uint32_t c = 0; c < clusters;) {
        if (!IsStale(target, c)) {
            ++c;
            continue;
        }
        // A run of stale clusters goes in one write.
        std::uint32_t end = c + 1;
        while (end < clusters && IsStale(target, end)) {
            ++end;
        }
        std::uint64_t to = std::min(bytes, std::uint64_t(end) << Shift());
        for (std::uint64_t done = std::uint64_t(c) << Shift(); done < to;) {
            ULONG piece = static_cast<ULONG>(std::min(to - done, LargestTransfer));
            WriteExact(lockBytes_, ClusterOffset(mapFirst) + done, source + done, piece);
            done += piece;
            physicalSize_ = std::max(physicalSize_, ClusterOffset(mapFirst) + done);
        }
        c = end;
    }
}

void StorageAllocator::WriteCommit(unsigned target, std::uint32_t mapFirst, DWORD flags) {
    rootInfo_.mapFirst[target] = mapFirst;
    rootInfo_.count[target] = Count();
    rootInfo_.check[target] = 0u - Count();
    rootInfo_.root[target] = rootElement_.record;
    WriteStaleMap(target, mapFirst);
    // Everything the new state holds is on the disk before the header names it.
    if (!(flags & STGC_DANGEROUSLYCOMMITMERELYTODISKCACHE)) {
        if (HRESULT hr = lockBytes_->Flush(); FAILED(hr)) {
            throw XZEL(hr);
        }
    }
    flags_ = (flags_ & ~1u) | target;
    WriteHeaderAndRootInfo(lockBytes_);
}

HRESULT StorageAllocator::Commit(DWORD flags) {
    bool flushes = !(flags & STGC_DANGEROUSLYCOMMITMERELYTODISKCACHE);
    if (!IsDirty() && !rootElement_.dirty) {
        // Nothing changed since: a flush that an earlier commit could not finish is tried again.
        if (flushOwed_ && flushes) {
            if (HRESULT hr = lockBytes_->Flush(); FAILED(hr)) {
                return hr;
            }
            flushOwed_ = false;
        }
        return S_OK;
    }
    if (!IsWritable()) {
        return STG_E_ACCESSDENIED;
    }
    unsigned named = CurrentCopy();
    // Direct roots too write the copy that the header does not name: their streams' bytes go where they
    // stand, but a commit of the tree takes effect whole or not at all.
    unsigned target = fileHasHeader_ ? 1 - named : named;
    const CommitSnapshot before = {rootInfo_, flags_, truncatePending_, dirty_, {heldMap_[0], heldMap_[1]}};
    StartJournal();
    try {
        // The target copy's map is rewritten where it is when it still fits there. Otherwise it moves to
        // fresh clusters; a map that the file still names is given back only in the map stored now, which
        // describes the file as it will be once the header names it.
        std::uint32_t location = heldMap_[target];
        std::uint32_t superseded = 0;
        if (location != 0 && !IsMapRun(location, Count() / EntriesPerCluster())) {
            if (target == named && fileHasHeader_) {
                superseded = location;
            } else {
                FreeChain(location);
            }
            location = 0;
        }
        if (location == 0) {
            location = TakeMapClusters();
            MarkUnknown(target);
            storedMapUnread_[target] = false;
        } else if (storedMapUnread_[target]) {
            CompareStoredMap(target);
        }
        FreeChain(superseded);
        // The clusters released since the last commit are free in the stored map; until the header names
        // it nothing takes them.
        FreeChain(ReleasedListHead());
        Change(ReleasedHead).next = 0;
        heldMap_[target] = location;
        WriteCommit(target, location, flags);
    } catch (const std::exception& failure) {
        RollBack();
        // Whatever the failed commit left of the target copy's stored map is read again before it is
        // rewritten.
        MarkUnknown(target);
        rootInfo_ = before.rootInfo;
        flags_ = before.flags;
        truncatePending_ = before.truncatePending;
        dirty_ = before.dirty;
        heldMap_[0] = before.heldMap[0];
        heldMap_[1] = before.heldMap[1];
        storedMapUnread_[target] = heldMap_[target] != 0;
        auto* error = dynamic_cast<const XZEL*>(&failure);
        HRESULT code = error != nullptr ? static_cast<HRESULT>(error->Code()) : STG_E_INSUFFICIENTMEMORY;
        return FAILED(code) ? code : E_FAIL;
    }
    DropJournal();
    MarkStored(target);
    // The header names the new state: the commit has taken effect, whatever the last flush answers. A
    // flush that fails is owed, and the next commit tries it again.
    fileHasHeader_ = true;
    flushOwed_ = flushes && FAILED(lockBytes_->Flush());
    // The file ends with the last cluster in use, also where a back end holds more than it keeps.
    std::uint64_t size = HeaderAreaSize + (std::uint64_t(LastUsed()) + 1 - base_) * ClusterSize();
    if ((truncatePending_ || size != physicalSize_) && SUCCEEDED(lockBytes_->SetSize(At(size)))) {
        physicalSize_ = size;
        truncatePending_ = false;
    }
    dirty_ = false;
    return S_OK;
}

} // namespace ZEL
