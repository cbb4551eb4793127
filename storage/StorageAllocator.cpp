#include "storage/StorageAllocator.h"

#include "storage/LockBytesIo.h"
#include "storage/StorageErrors.h"
#include "utility/XZEL.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace ZEL {

using namespace CompoundFile;

namespace {

[[noreturn]] void Corrupt() {
    throw XZEL(STG_E_DOCFILECORRUPT);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

ULARGE_INTEGER At(std::uint64_t offset) {
    ULARGE_INTEGER at;
    at.QuadPart = offset;
    return at;
}

// Transfers of the whole map go in pieces that a lock bytes call can carry.
constexpr std::uint64_t LargestTransfer = 1u << 30;

// What a commit changes in memory before the header names the new state, kept to undo a failed commit.
struct MapSnapshot {
    std::vector<ClusterEntry> entries;
    RootInfo rootInfo;
    std::uint32_t flags;
    bool truncatePending;
    bool dirty;
    std::uint32_t heldMap[2];
};

} // namespace

StorageAllocator::StorageAllocator() : rootElement_(RootName, STGTY_STORAGE) {}

StorageAllocator::~StorageAllocator() {
    if (zelLockBytes_ != nullptr) {
        zelLockBytes_->Release();
    }
    if (lockBytes_ != nullptr) {
        lockBytes_->Release();
    }
}

std::uint64_t StorageAllocator::ClusterOffset(std::uint32_t cluster) const {
    return HeaderAreaSize + (std::uint64_t(cluster) - base_) * ClusterSize();
}

std::uint64_t StorageAllocator::FileOffset(const Cursor& cursor) const {
    std::uint32_t c = cursor.cluster & EndMark ? (cursor.cluster & IndexMask) + 1 : cursor.cluster;
    return ClusterOffset(c) + (cursor.position & Mask());
}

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
    if (SUCCEEDED(lockBytes_->QueryInterface(KYR::IidOf<IZELLockBytes>(), &zel))) {
        zelLockBytes_ = static_cast<IZELLockBytes*>(zel);
    }
    if (!create) {
        LoadExisting();
        return;
    }
    shift = shift == 0 ? DefaultShift : shift;
    if (shift < SmallestShift || shift > LargestShift) {
        throw XZEL(STG_E_INVALIDPARAMETER);
    }
    physicalSize_ = LockBytesSize(lockBytes_);
    rootInfo_.shift = shift;
    SetShift(shift);
    base_ = 2;
    count_ = 0;
    Add({0, FreeMark});
    Add({0, 0});
    std::uint32_t e = EntriesPerCluster();
    unsigned copy = CurrentCopy();
    rootInfo_.count[copy] = e;
    rootInfo_.check[copy] = 0u - e;
    Reallocate(e);
    Grow(e);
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
    base_ = Version() < CurrentVersion ? 1 : 2;
    unsigned copy = CurrentCopy();
    std::uint32_t entries = rootInfo_.count[copy];
    if (entries % EntriesPerCluster() != 0) {
        ThrowStorageText(StorageText::MapNotMultiple);
    }
    if (entries < EntriesPerCluster()) {
        Corrupt();
    }
    rootElement_.record = rootInfo_.root[copy];
    ReadClusterMap();
    CheckRecord(rootElement_.record);
    if (Version() >= CurrentVersion) {
        // Clusters released before the state that the file names are referenced by nothing.
        FreeChain(ReleasedListHead());
        data_[ReleasedHead].next = 0;
    }
    dirty_ = false;
    fileHasHeader_ = true;
}

void StorageAllocator::ReadClusterMap() {
    unsigned copy = CurrentCopy();
    std::uint32_t entries = rootInfo_.count[copy];
    std::uint32_t stored = rootInfo_.mapFirst[copy];
    std::uint32_t first = stored & EndMark ? (stored & IndexMask) + 1 : stored;
    count_ = 0;
    Reallocate(entries);
    EntriesReplaced();
    if (Version() < CurrentVersion) {
        ReadOldClusterMap(first);
        heldMap_[0] = first;
        heldMap_[1] = 0;
    } else {
        std::uint32_t clusters = entries / EntriesPerCluster();
        std::uint64_t bytes = std::uint64_t(entries) * sizeof(ClusterEntry);
        if (first < base_ || std::uint64_t(first) + clusters > entries ||
            ClusterOffset(first) + bytes > physicalSize_) {
            Corrupt();
        }
        auto* target = reinterpret_cast<std::uint8_t*>(data_);
        for (std::uint64_t done = 0; done < bytes;) {
            ULONG piece = static_cast<ULONG>(std::min(bytes - done, LargestTransfer));
            ULONG got = 0;
            HRESULT hr = lockBytes_->ReadAt(At(ClusterOffset(first) + done), target + done, piece, &got);
            if (FAILED(hr)) {
                throw XZEL(hr);
            }
            if (got != piece) {
                ThrowStorageText(StorageText::MapUnreadable);
            }
            done += piece;
        }
        count_ = entries;
        Validate(true);
        if (!IsMapRun(first, clusters)) {
            Corrupt();
        }
        HoldStoredMaps(first);
    }
    // Every cluster in use lies inside the file.
    for (std::uint32_t i = std::max<std::uint32_t>(base_, ReleasedHead + 1); i < entries; ++i) {
        if (!IsFree(i) && ClusterOffset(i) + ClusterSize() > physicalSize_) {
            Corrupt();
        }
    }
    dirty_ = false;
}

void StorageAllocator::ReadOldClusterMap(std::uint32_t first) {
    std::uint32_t entries = rootInfo_.count[CurrentCopy()];
    std::uint64_t bytes = std::uint64_t(entries) * sizeof(ClusterEntry);
    auto* target = reinterpret_cast<std::uint8_t*>(data_);
    std::uint32_t cluster = first;
    std::uint32_t steps = 0;
    for (std::uint64_t done = 0; done < bytes;) {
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
                ThrowStorageText(StorageText::MapUnreadable);
            }
            cluster = data_[cluster].next;
        }
    }
    count_ = entries;
    Validate(false);
}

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
        if (c == 0) {
            Corrupt();
        }
        ++index;
    }
    std::uint64_t start = index * ClusterSize();
    std::uint64_t size = record.end.position;
    bool fits = record.end.cluster & EndMark ? size == start + ClusterSize()
                                             : size >= start && size < start + ClusterSize();
    if (!fits) {
        Corrupt();
    }
}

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
    return length >= clusters;
}

void StorageAllocator::HoldStoredMaps(std::uint32_t current) {
    unsigned copy = CurrentCopy();
    unsigned other = 1 - copy;
    heldMap_[copy] = current;
    heldMap_[other] = 0;
    // The other copy's map stays in use when the current map still records it as such: it is rewritten in
    // place by the next transacted commit. After a commit that did not reach its header it may name
    // clusters of another use, and is then left alone.
    std::uint32_t first = rootInfo_.mapFirst[other];
    std::uint32_t entries = rootInfo_.count[other];
    if (first != current && entries + rootInfo_.check[other] == 0 && entries != 0 &&
        entries % EntriesPerCluster() == 0 && entries <= Count() &&
        IsMapRun(first, entries / EntriesPerCluster())) {
        heldMap_[other] = first;
    }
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
    // The file grows by one cluster's worth of map entries at a time; the commit trims what is not used.
    std::uint64_t e = EntriesPerCluster();
    std::uint64_t last = (std::uint64_t(cluster - base_) / e + 1) * e + base_ - 1;
    last = std::max<std::uint64_t>(std::min<std::uint64_t>(last, Count() - 1), cluster);
    std::uint64_t size = ClusterOffset(static_cast<std::uint32_t>(last)) + ClusterSize();
    HRESULT hr = lockBytes_->SetSize(At(size));
    if (FAILED(hr)) {
        return hr;
    }
    physicalSize_ = size;
    truncatePending_ = true;
    return S_OK;
}

std::uint32_t StorageAllocator::TakeCluster(std::uint32_t nearCluster, bool growIfLast, HRESULT* reason) {
    std::uint32_t cluster = AllocateOne(nearCluster, growIfLast);
    if (cluster == 0) {
        *reason = STG_E_MEDIUMFULL;
        return 0;
    }
    if (HRESULT hr = EnsureBacked(cluster); FAILED(hr)) {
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
    physicalSize_ = std::max(physicalSize_, ClusterOffset(cluster) + put);
    return FAILED(hr) ? hr : put == count ? S_OK : E_FAIL;
}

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
    if (cursor.cluster < base_ || cursor.cluster >= Count()) {
        return STG_E_DOCFILECORRUPT;
    }
    ULONG chunk =
        static_cast<ULONG>(std::min<std::uint64_t>(count, ClusterSize() - (cursor.position & Mask())));
    ULONG got = 0;
    HRESULT hr = lockBytes_->ReadAt(At(FileOffset(cursor)), buffer, chunk, &got);
    cursor.position += got;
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
    return put == 0 ? E_FAIL : S_OK;
}

HRESULT StorageAllocator::MoveCursor(Cursor& cursor, Cursor& end, std::int64_t delta, const Cursor& begin) {
    if (delta == 0) {
        return S_OK;
    }
    std::int64_t position = static_cast<std::int64_t>(cursor.position);
    std::int64_t target = 0;
    if (__builtin_add_overflow(position, delta, &target)) {
        return STG_E_INVALIDPOINTER;
    }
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
    std::int64_t k = FloorDiv(offset + delta, size);
    std::uint32_t c = cursor.cluster & IndexMask;
    for (; k < 0; ++k) {
        c = Entry(c).prev;
        if (c == 0 || (c & FreeMark)) {
            return STG_E_DOCFILECORRUPT;
        }
    }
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
    std::int64_t k = FloorDiv(offset + delta - 1, size);
    HRESULT hr = S_OK;
    if (k < 0) {
        truncatePending_ = true;
        for (; k < 0; ++k) {
            std::uint32_t prev = Entry(c).prev;
            if (prev == 0) {
                break; // the first cluster stays
            }
            if (IsTransacted()) {
                Defer(c);
            } else {
                Release(c);
            }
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
            newSize = std::min(newSize, endClusterStart + (added + 1) * size);
        }
    }
    end.position = static_cast<std::uint64_t>(newSize);
    end.cluster = c | (newSize != 0 && newSize % size == 0 ? EndMark : 0);
    return hr;
}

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
    std::uint64_t clusters = (offset + length + ClusterSize() - 1) / ClusterSize();
    std::uint32_t walk = c;
    for (std::uint64_t i = 1; i < clusters; ++i) {
        std::uint32_t next = Entry(walk).next;
        if (next != walk + 1) {
            return S_FALSE;
        }
        walk = next;
    }
    *pointer = base + ClusterOffset(c) + offset;
    return S_OK;
}

std::uint32_t StorageAllocator::TakeMapClusters() {
    // With fewer than eight entries per cluster the two copies' maps, with their room to grow, would take
    // up most of the file and outgrow it at every commit.
    if (EntriesPerCluster() < 8) {
        throw XZEL(STG_E_INSUFFICIENTMEMORY);
    }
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

void StorageAllocator::WriteCommit(unsigned target, std::uint32_t mapFirst, DWORD flags) {
    rootInfo_.mapFirst[target] = mapFirst;
    rootInfo_.count[target] = Count();
    rootInfo_.check[target] = 0u - Count();
    rootInfo_.root[target] = rootElement_.record;
    std::uint64_t bytes = std::uint64_t(Count()) * sizeof(ClusterEntry);
    const auto* source = reinterpret_cast<const std::uint8_t*>(data_);
    for (std::uint64_t done = 0; done < bytes;) {
        ULONG piece = static_cast<ULONG>(std::min(bytes - done, LargestTransfer));
        WriteExact(lockBytes_, ClusterOffset(mapFirst) + done, source + done, piece);
        done += piece;
        physicalSize_ = std::max(physicalSize_, ClusterOffset(mapFirst) + done);
    }
    WriteRootInfo(lockBytes_);
    if (IsTransacted() && !(flags & STGC_DANGEROUSLYCOMMITMERELYTODISKCACHE)) {
        if (HRESULT hr = lockBytes_->Flush(); FAILED(hr)) {
            throw XZEL(hr);
        }
    }
    flags_ = (flags_ & ~1u) | target;
    WriteHeader(lockBytes_);
}

HRESULT StorageAllocator::Commit(DWORD flags) {
    if (!IsDirty() && !rootElement_.dirty) {
        return S_OK;
    }
    if (!(rootElement_.openMode & (STGM_WRITE | STGM_READWRITE)) || Version() < CurrentVersion) {
        return STG_E_ACCESSDENIED;
    }
    unsigned named = CurrentCopy();
    unsigned target = IsTransacted() && fileHasHeader_ ? 1 - named : named;
    MapSnapshot before;
    try {
        before = {std::vector<ClusterEntry>(data_, data_ + count_),
                  rootInfo_,
                  flags_,
                  truncatePending_,
                  dirty_,
                  {heldMap_[0], heldMap_[1]}};
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    }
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
        }
        FreeChain(superseded);
        // The clusters released since the last commit are free in the stored map; until the header names
        // it nothing takes them.
        FreeChain(ReleasedListHead());
        data_[ReleasedHead].next = 0;
        heldMap_[target] = location;
        WriteCommit(target, location, flags);
    } catch (const std::exception& failure) {
        count_ = static_cast<unsigned long>(before.entries.size());
        std::copy(before.entries.begin(), before.entries.end(), data_);
        EntriesReplaced();
        rootInfo_ = before.rootInfo;
        flags_ = before.flags;
        truncatePending_ = before.truncatePending;
        dirty_ = before.dirty;
        heldMap_[0] = before.heldMap[0];
        heldMap_[1] = before.heldMap[1];
        auto* error = dynamic_cast<const XZEL*>(&failure);
        HRESULT code = error != nullptr ? static_cast<HRESULT>(error->Code()) : STG_E_INSUFFICIENTMEMORY;
        return FAILED(code) ? code : E_FAIL;
    }
    fileHasHeader_ = true;
    HRESULT hr = S_OK;
    if (!(flags & STGC_DANGEROUSLYCOMMITMERELYTODISKCACHE)) {
        hr = lockBytes_->Flush();
    }
    if (truncatePending_) {
        std::uint64_t size = HeaderAreaSize + (std::uint64_t(LastUsed()) + 1 - base_) * ClusterSize();
        if (size < physicalSize_ && SUCCEEDED(lockBytes_->SetSize(At(size)))) {
            physicalSize_ = size;
        }
        truncatePending_ = false;
    }
    dirty_ = false;
    return hr;
}

} // namespace ZEL
