// The allocator of one open compound file: its header and root information, its cluster map, its root
// element and its lock bytes. It takes and gives back clusters, moves data through cursors along chains
// and commits. Everything but Open runs with the file's mutex held by the caller.
#pragma once

#include "storage/ClusterMap.h"
#include "storage/Element.h"
#include "storage/IZELLockBytes.h"
#include "storage/RootStorageInfo.h"

#include <boost/thread/recursive_mutex.hpp>

#include <cstdint>

namespace ZEL {

using CompoundFile::Cursor;

class StorageAllocator : public ClusterMap, public RootStorageInfo {
public:
    StorageAllocator();
    ~StorageAllocator();
    StorageAllocator(const StorageAllocator&) = delete;
    StorageAllocator& operator=(const StorageAllocator&) = delete;

    // Whether a new file can have clusters of 1 << shift bytes (0 means 10): between 64 bytes, the smallest
    // that hold their share of the map, and 128 KiB.
    static bool IsCreatableShift(std::uint32_t shift);
    // Builds the allocator for a new file (shift 0 means 10) or reads an existing one. Throws XZEL.
    void Open(ILockBytes* lockBytes, bool create, std::uint32_t shift);
    // Writes what changed: the clusters of the map that differ from what the target copy's stored map
    // holds, the root information, then the header that names them. The file holds its old or its new
    // state at every point of it.
    HRESULT Commit(DWORD flags);
    // Reads header, root information, root record and map again. Throws XZEL.
    void Reload();

    HRESULT ReadAtCursor(Cursor& cursor, void* buffer, ULONG count, ULONG* done);
    HRESULT WriteAtCursor(Cursor& cursor, const void* buffer, ULONG count, ULONG* done);
    HRESULT ResizeChain(std::int64_t delta, Cursor& end);
    HRESULT MoveCursor(Cursor& cursor, Cursor& end, std::int64_t delta, const Cursor& begin);
    HRESULT GetDirectPointer(const Cursor& cursor, ULONG length, const Cursor& end, void** pointer);

    // Clusters on the free list, on the released list and in the stored maps kept for the two copies.
    std::uint32_t CountListedClusters() const;
    // Takes a cluster nearCluster another and makes sure that the lock bytes covers it; 0 and the reason when
    // none can be had.
    std::uint32_t TakeCluster(std::uint32_t nearCluster, bool growIfLast, HRESULT* reason);
    // Transfers count bytes from the start of a cluster.
    HRESULT ReadCluster(std::uint32_t cluster, void* buffer, ULONG count);
    HRESULT WriteCluster(std::uint32_t cluster, const void* buffer, ULONG count);
    // Checks the clusters and cursors of a record read from the file. Throws the corrupt-file code.
    void CheckRecord(const CompoundFile::ElementRecord& record) const;

    std::uint64_t ClusterOffset(std::uint32_t cluster) const;
    std::uint64_t FileOffset(const Cursor& cursor) const;
    bool IsTransacted() const { return (rootElement_.openMode & STGM_TRANSACTED) != 0; }
    // Whether the file takes changes: opened for writing, of the current version and with clusters that
    // can hold its map. Nothing changes a file that does not.
    bool IsWritable() const;
    std::uint32_t Base() const { return base_; }

    Element& RootElement() { return rootElement_; }
    ILockBytes* LockBytes() const { return lockBytes_; }
    IZELLockBytes* ZelLockBytes() const { return zelLockBytes_; }
    boost::recursive_mutex& Mutex() { return mutex_; }

private:
    // Reads and checks the header, the root record and the map of an existing file.
    void LoadExisting();
    void ReadClusterMap();
    void ReadOldClusterMap(std::uint32_t first);
    // Makes the lock bytes cover the whole of a cluster.
    HRESULT EnsureBacked(std::uint32_t cluster);
    // Whether the chain from first runs over consecutive clusters, at least the given number of them.
    bool IsMapRun(std::uint32_t first, std::uint32_t clusters) const;
    // Keeps the map clusters of the current copy, and of the other copy when they are still a map.
    void HoldStoredMaps(std::uint32_t current);
    // Takes n consecutive clusters for the stored map and chains them; returns the first.
    std::uint32_t TakeMapClusters();
    // Writes the clusters of the map that are stale for target into its stored map at mapFirst.
    void WriteStaleMap(unsigned target, std::uint32_t mapFirst);
    // Reads the map stored for copy and marks the clusters that hold the entries as they are now current.
    void CompareStoredMap(unsigned copy);
    // Writes the map into its clusters, the root information and the header that names target.
    void WriteCommit(unsigned target, std::uint32_t mapFirst, DWORD flags);

    Element rootElement_;
    std::uint32_t base_ = 2;
    ILockBytes* lockBytes_ = nullptr;
    IZELLockBytes* zelLockBytes_ = nullptr;
    boost::recursive_mutex mutex_;
    bool truncatePending_ = false;
    bool fileHasHeader_ = false; // false until a new file's first commit
    bool flushOwed_ = false;     // the last flush after a header failed
    std::uint64_t physicalSize_ = 0;
    std::uint32_t heldMap_[2] = {0, 0}; // first cluster of each copy's stored map, 0 for none
    // A stored map held since the file was read (or since a failed commit) whose clusters have not been
    // compared with the entries: the first commit into it reads it and writes only what differs.
    bool storedMapUnread_[2] = {false, false};
};

} // namespace ZEL
