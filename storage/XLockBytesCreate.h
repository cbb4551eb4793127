// The file of a lock bytes could not be opened or created.
#pragma once

#include "utility/XZEL.h"

namespace ZEL {

class XLockBytesCreate : public XZEL {
public:
    explicit XLockBytesCreate(HRESULT code) : XZEL(code) {}
};

} // namespace ZEL
