// Compound-file images for the storage tests: made through the allocator, read and patched field by field.
#pragma once

#include "storage/StorageAllocator.h"
#include "tests/storage/RecordingLockBytes.h"
#include "utility/XZEL.h"

#include <cstdint>
#include <cstring>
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
