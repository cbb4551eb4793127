/*
 * Wraps a wide text in a String and throws it as XZEL.
 */
#include "storage/StorageErrors.h"

#include "utility/XZEL.h"

namespace ZEL {

void ThrowStorageText(const wchar_t* text) {
    throw XZEL(String(text));
}

} // namespace ZEL
