// Seek distances, offsets and sizes for the IStream and ILockBytes calls of the storage tests.
#pragma once

#include <windows.h>

#include <cstdint>

inline LARGE_INTEGER Move(std::int64_t by) {
    LARGE_INTEGER move;
    move.QuadPart = by;
    return move;
}

inline ULARGE_INTEGER At(std::uint64_t offset) {
    ULARGE_INTEGER at;
    at.QuadPart = offset;
    return at;
}

inline ULARGE_INTEGER Size(std::uint64_t size) {
    return At(size);
}
