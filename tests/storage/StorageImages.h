// Compound-file images for the storage tests: made through the allocator, read and patched field by field.
#pragma once

#include "storage/CompoundFileFormat.h"
#include "storage/ElementNames.h"
#include "storage/StorageAllocator.h"
#include "tests/storage/RecordingLockBytes.h"
#include "utility/XZEL.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

using Image = std::vector<std::uint8_t>;

template <class T> T Get(const Image& image, std::size_t offset) {
    T value;
    std::memcpy(&value, image.data() + offset, sizeof value);
    return value;
}

template <class T> void Put(Image& image, std::size_t offset, T value) {
    std::memcpy(image.data() + offset, &value, sizeof value);
}

// The codes that opening and using a damaged image may end in.
inline const std::set<HRESULT> DamagedImageCodes = {S_OK,
                                                    S_FALSE,
                                                    STG_E_INVALIDHEADER,
                                                    STG_E_OLDFORMAT,
                                                    STG_E_OLDDLL,
                                                    STG_E_DOCFILECORRUPT,
                                                    XZEL::TextCode,
                                                    STG_E_INSUFFICIENTMEMORY,
                                                    STG_E_MEDIUMFULL,
                                                    STG_E_ACCESSDENIED,
                                                    E_FAIL};

// The result of opening an image: S_OK or the code of the library's exception.
inline HRESULT OpenCode(const Image& image) {
    RecordingLockBytes lockBytes(image);
    try {
        ZEL::StorageAllocator allocator;
        allocator.Open(&lockBytes, false, 0);
        return S_OK;
    } catch (const XZEL& error) {
        return static_cast<HRESULT>(error.Code());
    }
}

// An allocator on a lock bytes of its own, open for writing with the given mode.
struct FileUnderTest {
    RecordingLockBytes lockBytes;
    ZEL::StorageAllocator allocator;

    FileUnderTest(bool create, DWORD mode, std::uint32_t shift = 0, Image image = {})
        : lockBytes(std::move(image)) {
        allocator.Open(&lockBytes, create, shift);
        allocator.RootElement().openMode = mode;
    }

    HRESULT Commit(DWORD flags = 0) {
        allocator.RootElement().dirty = true;
        return allocator.Commit(flags);
    }
};

// A new, committed file without anything in it.
inline Image NewFileImage(std::uint32_t shift = 0) {
    FileUnderTest file(true, STGM_READWRITE, shift);
    file.Commit();
    return file.lockBytes.bytes;
}

// A file of version 3: root block at 256, the map's first cluster at 404, clusters numbered from 1 at
// offset 512. Cluster 1 holds the map, the data clusters follow from cluster 2 (the root's data first),
// and every cluster after them up to 127 is free.
inline Image OldVersionImage(std::uint32_t dataClusters, std::uint32_t rootSize) {
    using namespace ZEL::CompoundFile;
    Image image(512 + (1 + dataClusters) * 1024);
    std::copy_n(reinterpret_cast<const std::uint8_t*>(MagicText), sizeof MagicText, image.begin());
    Put<std::uint32_t>(image, 128, 3);
    Put<std::uint32_t>(image, 132, 512);
    Put<std::uint32_t>(image, 136, 0x20000);
    Put<std::uint32_t>(image, 140, 0x7FFFFFFF);
    OldRootBlock block = {};
    block.shift = 10;
    block.count = 128;
    StoreName(block.root.name, L"ZELRootStorage");
    block.root.firstCluster = 2;
    block.root.type = 1;
    block.root.size = rootSize;
    block.root.endCluster = 2;
    Put(image, 256, block);
    Put<std::uint32_t>(image, 404, 1);
    const std::uint32_t firstFree = 2 + dataClusters;
    Put<ClusterEntry>(image, 512, {firstFree, FreeMark});
    for (std::uint32_t i = firstFree; i < 128; ++i) {
        Put<ClusterEntry>(image, 512 + 8 * i,
                          {i == 127 ? 0 : i + 1, FreeMark | (i == firstFree ? 0 : i - 1)});
    }
    return image;
}
