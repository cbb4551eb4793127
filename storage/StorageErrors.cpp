#include "storage/StorageErrors.h"

#include "utility/XZEL.h"

namespace ZEL {

void ThrowStorageText(const wchar_t*) {
    throw XZEL(static_cast<HRESULT>(0xA0048210));
}

} // namespace ZEL
