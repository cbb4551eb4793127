// The header, the flag word and the root information of a compound file, as they are in memory.
#pragma once

#include "storage/CompoundFileFormat.h"

#include <objidl.h>

namespace ZEL {

class RootStorageInfo {
public:
    RootStorageInfo();

    // Fills the header with the values this library writes.
    void InitHeader();
    // The header checks, in order: magic, version, then the remaining fields and the current copy.
    HRESULT ValidateHeader() const;
    // Reads the header and the root information; files of versions 3 to 21 fill copy 0 from their older
    // root block. Throws XZEL.
    void Read(ILockBytes* lockBytes);
    // Writes the header, the flag word and the root information in one transfer: they share the file's
    // first sector, so that the flag and the copy it names reach the disk together. Throws XZEL.
    void WriteHeaderAndRootInfo(ILockBytes* lockBytes) const;

    // The copy that the flag word names.
    unsigned CurrentCopy() const { return flags_ & 1; }
    std::uint32_t Version() const { return header_.version; }

protected:
    // The magic text and the version.
    HRESULT ValidateIdentity() const;

    CompoundFile::Header header_;
    std::uint32_t flags_ = 0;
    CompoundFile::RootInfo rootInfo_;
};

// The element record of versions 22 and later for a record of the older layout.
CompoundFile::ElementRecord FromOldRecord(const CompoundFile::OldElementRecord& old);

} // namespace ZEL
