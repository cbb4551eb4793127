// A compound file on one of the back ends, created and reopened through the library's entry points.
#pragma once

#include "storage/EntryPoints.h"
#include "storage/ZELStorage.h"
#include "tests/storage/RecordingLockBytes.h"
#include "tests/storage/StorageTrees.h"
#include "tests/support/ChildProcess.h"

#include <string>

// Lets one test body run on a compound file kept in memory, in a disk file or in a mapped disk
// file. StorageFile chooses the library call by its back end, and the bytes stay with the object,
// so a test can Create a root, release it and then Open the same contents again. ClustersAddUp
// reaches past the interface into the storage class and compares the clusters in use with the size
// of the map.
enum class BackEnd { Memory, File, Mapped };

inline const char* BackEndName(BackEnd kind) {
    return kind == BackEnd::Memory ? "memory" : kind == BackEnd::File ? "file" : "mapped";
}

constexpr BackEnd AllBackEnds[] = {BackEnd::Memory, BackEnd::File, BackEnd::Mapped};
constexpr DWORD Direct = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD Transacted = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED;

class StorageFile {
public:
    explicit StorageFile(BackEnd kind, const wchar_t* name = L"test.zcf")
        : kind_(kind), path_(folder_ / name) {}

    HRESULT Create(DWORD mode, IStorage** root, DWORD shift = 0) {
        // Copied to root whatever the result, so a failed call hands back null unless the entry
        // point stored something.
        IZELStorage* storage = nullptr;
        HRESULT hr = E_FAIL;
        switch (kind_) {
        case BackEnd::Memory:
            hr = ZELStgCreateStorageOnLockBytes(&memory, mode, shift, &storage);
            break;
        case BackEnd::File:
            hr = ZELStgCreateDocfile(path_.c_str(), mode | STGM_CREATE, shift, 0, 0, &storage);
            break;
        case BackEnd::Mapped:
            // The flag and the shift travel in one argument, so a shift must leave that bit alone.
            hr = ZELStgCreateDocfile(path_.c_str(), mode | STGM_CREATE, ZEL::MapTheFile | shift, 256 << 20,
                                     64 << 10, &storage);
            break;
        }
        *root = storage;
        return hr;
    }

    HRESULT Open(DWORD mode, IStorage** root) {
        IZELStorage* storage = nullptr;
        HRESULT hr = E_FAIL;
        switch (kind_) {
        case BackEnd::Memory:
            hr = ZELStgOpenStorageOnLockBytes(&memory, mode, 0, &storage);
            break;
        case BackEnd::File:
            hr = ZELStgOpenStorage(path_.c_str(), mode, 0, 0, 0, &storage);
            break;
        case BackEnd::Mapped:
            hr = ZELStgOpenStorage(path_.c_str(), mode, ZEL::MapTheFile, 256 << 20, 64 << 10, &storage);
            break;
        }
        *root = storage;
        return hr;
    }

    BackEnd Kind() const { return kind_; }
    const std::wstring& Path() const { return path_; }
    // Used by BackEnd::Memory alone; public so that a test can copy the bytes of a file still
    // open.
    RecordingLockBytes memory;

private:
    // Must stay declared ahead of path_, which is built from it: members are initialised in
    // declaration order.
    TempFolder folder_;
    BackEnd kind_;
    std::wstring path_;
};

// The casts are unchecked, so the pointer must come from this library's own storages.
inline ZEL::ZELStorage& Impl(IStorage* storage) {
    return *static_cast<ZEL::ZELStorage*>(static_cast<IZELStorage*>(storage));
}

// The clusters of the tree and the lists add up to the map's count minus 2.
inline std::string ClustersAddUp(IStorage* root) {
    ZEL::ZELStorage& storage = Impl(root);
    ZEL::StorageAllocator& a = storage.Allocator();
    std::uint32_t tree = storage.CountClusters();
    std::uint32_t listed = a.CountListedClusters();
    // With a map of 128 entries the two numbers must add up to 126; an empty text means they do.
    return tree + listed == a.Count() - 2
               ? ""
               : "tree " + std::to_string(tree) + " + listed " + std::to_string(listed) +
                     " != " + std::to_string(a.Count() - 2);
}
