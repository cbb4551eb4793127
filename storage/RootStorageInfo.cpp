/*
 * Loads, checks and stores the start of a compound file. Read gets the header first and goes
 * further only if its magic and version are acceptable; a file of an older version has its root
 * block converted into copy 0 of the current layout, so later code sees one form. Read returns
 * normally on a wrong magic or version, so ValidateHeader has to be run afterwards to learn of it.
 */
#include "storage/RootStorageInfo.h"

#include "storage/ElementNames.h"
#include "storage/LockBytesIo.h"
#include "utility/XZEL.h"

#include <algorithm>
#include <iterator>
#include <cstring>

namespace ZEL {

using namespace CompoundFile;

RootStorageInfo::RootStorageInfo() : header_(), rootInfo_() {
    InitHeader();
    rootInfo_.shift = DefaultShift;
}

void RootStorageInfo::InitHeader() {
    std::fill(std::begin(header_.magic), std::end(header_.magic), L'\0');
    std::copy(std::begin(MagicText), std::end(MagicText), header_.magic);
    header_.version = CurrentVersion;
    header_.headerAreaSize = HeaderAreaSize;
    header_.clusterLimit = LargestClusterSize;
    header_.countLimit = LargestCount;
    header_.reserved = 0;
}

HRESULT RootStorageInfo::ValidateIdentity() const {
    // A freshly built object carries the expected magic, padded with zeros just as InitHeader pads
    // it.
    RootStorageInfo reference;
    if (!NamesMatch(header_.magic, reference.header_.magic, std::size(header_.magic))) {
        return STG_E_INVALIDHEADER;
    }
    if (header_.version < OldestVersion) {
        return STG_E_OLDFORMAT;
    }
    if (header_.version > CurrentVersion) {
        return STG_E_OLDDLL;
    }
    return S_OK;
}

HRESULT RootStorageInfo::ValidateHeader() const {
    if (HRESULT hr = ValidateIdentity(); FAILED(hr)) {
        return hr;
    }
    unsigned copy = CurrentCopy();
    // The count and its check must cancel out in unsigned arithmetic: a count of 3 needs a check
    // of 0xFFFFFFFD, and the sum wraps to zero. Only the copy that the flag word names is tested.
    if (header_.headerAreaSize != HeaderAreaSize || header_.clusterLimit > LargestClusterSize ||
        header_.countLimit > LargestCount || header_.reserved != 0 || rootInfo_.shift > LargestShift ||
        rootInfo_.shift < SmallestShift || rootInfo_.count[copy] > LargestCount ||
        rootInfo_.count[copy] + rootInfo_.check[copy] != 0) {
        return STG_E_OLDFORMAT;
    }
    return S_OK;
}

void RootStorageInfo::Read(ILockBytes* lockBytes) {
    try {
        ReadExact(lockBytes, HeaderOffset, &header_, sizeof header_, STG_E_OLDFORMAT);
    } catch (const XZEL&) {
        // Any failure to read the header, not just a short read, is reported as an old format.
        throw XZEL(STG_E_OLDFORMAT);
    }
    if (FAILED(ValidateIdentity())) {
        return; // the header checks report it; nothing more is read from such a file
    }
    // Newer versions were turned away above, so this branch takes the current version alone.
    if (header_.version >= CurrentVersion) {
        ReadExact(lockBytes, FlagsOffset, &flags_, sizeof flags_, STG_E_DOCFILECORRUPT);
        ReadExact(lockBytes, RootInfoOffset, &rootInfo_, sizeof rootInfo_, STG_E_DOCFILECORRUPT);
        return;
    }
    OldRootBlock block;
    std::uint32_t mapFirst = 0;
    ReadExact(lockBytes, OldRootBlockOffset, &block, sizeof block, STG_E_DOCFILECORRUPT);
    ReadExact(lockBytes, OldMapFirstOffset, &mapFirst, sizeof mapFirst, STG_E_DOCFILECORRUPT);
    // Makes copy 0, the one filled below, the current copy.
    flags_ = 0;
    rootInfo_ = {};
    rootInfo_.shift = block.shift;
    rootInfo_.count[0] = block.count;
    // Derived here so that the converted copy passes the sum test in ValidateHeader.
    rootInfo_.check[0] = 0u - block.count;
    rootInfo_.mapFirst[0] = mapFirst;
    rootInfo_.root[0] = FromOldRecord(block.root);
}

void RootStorageInfo::WriteHeaderAndRootInfo(ILockBytes* lockBytes) const {
    std::uint8_t sector[RootInfoOffset + sizeof(RootInfo)];
    std::memcpy(sector + HeaderOffset, &header_, sizeof header_);
    std::memcpy(sector + FlagsOffset, &flags_, sizeof flags_);
    std::memcpy(sector + RootInfoOffset, &rootInfo_, sizeof rootInfo_);
    WriteExact(lockBytes, HeaderOffset, sector, sizeof sector);
}

ElementRecord FromOldRecord(const OldElementRecord& old) {
    // Zeroed first, so that a field not assigned below has a defined value. The old size becomes
    // the end position.
    ElementRecord record = {};
    std::memcpy(record.name, old.name, sizeof record.name);
    record.begin.position = old.beginPosition;
    record.begin.cluster = old.firstCluster;
    record.type = old.type;
    record.end.position = old.size;
    record.end.cluster = old.endCluster;
    record.modified = old.modified;
    record.created = old.created;
    record.accessed = old.accessed;
    record.clsid = old.clsid;
    record.reserved136 = old.reserved;
    return record;
}

} // namespace ZEL
