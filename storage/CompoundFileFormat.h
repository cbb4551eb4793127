// The bytes of a compound file: header, double-buffered root information, cluster map entries, element
// records and the cursors inside them. Every structure is little-endian and laid out as on disk.
#pragma once

#include <windows.h>

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the structures are stored as they lie in memory");

namespace ZEL::CompoundFile {

inline constexpr wchar_t MagicText[] = L"Tessaravonics Compound File";
inline constexpr std::uint32_t CurrentVersion = 22;
inline constexpr std::uint32_t OldestVersion = 3;
inline constexpr std::uint32_t HeaderAreaSize = 512;
inline constexpr std::uint32_t LargestClusterSize = 0x20000;
inline constexpr std::uint32_t LargestCount = 0x7FFFFFFF;
inline constexpr std::uint32_t DefaultShift = 10;
inline constexpr std::uint32_t SmallestShift = 3;
// The smallest shift whose clusters hold eight map entries: below it the stored maps of the two copies,
// with their room to grow, would take up most of the file. Such files are read, never written.
inline constexpr std::uint32_t SmallestWritableShift = 6;
inline constexpr std::uint32_t LargestShift = 17;
inline constexpr std::uint32_t NameUnits = 32;
inline constexpr std::uint32_t MaxTableEntries = 1024;
inline constexpr wchar_t RootName[] = L"ZELRootStorage";

// Bit 31 of a cluster entry's prev marks a free cluster; bit 31 of a cursor's cluster marks the end of it.
inline constexpr std::uint32_t FreeMark = 0x80000000;
inline constexpr std::uint32_t EndMark = 0x80000000;
inline constexpr std::uint32_t IndexMask = 0x7FFFFFFF;

// The two list heads of the map: the free list and the clusters released since the last transacted commit.
inline constexpr std::uint32_t FreeHead = 0;
inline constexpr std::uint32_t ReleasedHead = 1;

#pragma pack(push, 1)

struct Header {
    wchar_t magic[64];
    std::uint32_t version;
    std::uint32_t headerAreaSize;
    std::uint32_t clusterLimit;
    std::uint32_t countLimit;
    std::uint32_t reserved;
};
static_assert(sizeof(Header) == 148);

// A position inside an element's chain: the byte position and the cluster that holds it.
struct Cursor {
    std::uint64_t position;
    std::uint32_t cluster; // 0: no cluster yet; with EndMark: the position is the end of this cluster
    std::uint32_t reserved;
};
static_assert(sizeof(Cursor) == 16);

struct ElementRecord {
    wchar_t name[NameUnits]; // NUL-terminated when shorter than 32 units
    Cursor begin;            // position 0 and the first cluster of the chain
    Cursor end;              // the size and the cluster in which it lies
    FILETIME modified;
    FILETIME created;
    FILETIME accessed;
    CLSID clsid;
    std::uint32_t reserved136;
    std::uint32_t type; // STGTY_STORAGE or STGTY_STREAM
    std::uint8_t reserved144[16];
};
static_assert(sizeof(ElementRecord) == 160);
static_assert(offsetof(ElementRecord, begin) == 64 && offsetof(ElementRecord, end) == 80);
static_assert(offsetof(ElementRecord, modified) == 96 && offsetof(ElementRecord, clsid) == 120);
static_assert(offsetof(ElementRecord, type) == 140);

struct RootInfo {
    std::uint32_t shift;
    std::uint32_t count[2];    // map entries of each copy, the two list heads included
    std::uint32_t check[2];    // the negation of each count
    std::uint32_t mapFirst[2]; // first cluster of each copy's stored map, 0 for none
    std::uint32_t reserved;
    ElementRecord root[2];
};
static_assert(sizeof(RootInfo) == 352);

struct ClusterEntry {
    std::uint32_t next;
    std::uint32_t prev;
};
static_assert(sizeof(ClusterEntry) == 8);

// The root block of files of versions 3 to 21, and their 128-byte element record.
struct OldElementRecord {
    wchar_t name[NameUnits];
    std::uint32_t beginPosition;
    std::uint32_t firstCluster;
    std::uint32_t type;
    std::uint32_t size;
    std::uint32_t endCluster;
    FILETIME modified;
    FILETIME created;
    FILETIME accessed;
    CLSID clsid;
    std::uint32_t reserved;
};
static_assert(sizeof(OldElementRecord) == 128);

struct OldRootBlock {
    std::uint32_t shift;
    std::uint32_t count;
    OldElementRecord root;
};
static_assert(sizeof(OldRootBlock) == 136);

#pragma pack(pop)

inline constexpr std::uint64_t HeaderOffset = 0;
inline constexpr std::uint64_t FlagsOffset = 148;
inline constexpr std::uint64_t RootInfoOffset = 152;
inline constexpr std::uint64_t OldRootBlockOffset = 256;
inline constexpr std::uint64_t OldMapFirstOffset = 404;

} // namespace ZEL::CompoundFile
