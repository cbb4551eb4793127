// One storage or stream of a compound file, in memory.
#pragma once

#include "storage/CompoundFileFormat.h"
#include "utility/SortedArray.h"

#include <objidl.h>

#include <functional>
#include <vector>

namespace ZEL {

class ZELStorage;
class ZELStream;

struct Element {
    Element() : record() {}
    Element(const wchar_t* name, DWORD type);
    Element(const CompoundFile::ElementRecord& from, DWORD mode);
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    CompoundFile::ElementRecord record;
    // The end cursor as it stood when the file last took the element's data.
    CompoundFile::Cursor committedEnd = {};
    // Clusters of the chain that the file's committed state does not hold: copies of committed clusters
    // and clusters added since.
    SortedArray<unsigned long int, 1, std::less<unsigned long int>, std::equal_to<unsigned long int>>
        shadowed;
    DWORD openMode = 0;
    HRESULT loadStatus = E_FAIL;
    bool dirty = false;
    bool written = false;

    // The stream or storage object that every opening of the element shares, and every stream whose cursor
    // stands on the element's chain (clones and a storage's table stream among them).
    ZELStream* openStream = nullptr;
    ZELStorage* openStorage = nullptr;
    std::vector<ZELStream*> cursors;

    bool IsOpen() const { return openStream != nullptr || openStorage != nullptr || !cursors.empty(); }
};

} // namespace ZEL
