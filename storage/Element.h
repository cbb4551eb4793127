// One storage or stream of a compound file, in memory.
#pragma once

#include "storage/CompoundFileFormat.h"

#include <objidl.h>

namespace ZEL {

struct Element {
    Element() : record() {}
    Element(const wchar_t* name, DWORD type);

    CompoundFile::ElementRecord record;
    // The end cursor as it stood at the last commit of the element's storage.
    CompoundFile::Cursor committedEnd = {};
    DWORD openMode = 0;
    HRESULT loadStatus = E_FAIL;
    bool dirty = false;
    bool written = false;
};

} // namespace ZEL
