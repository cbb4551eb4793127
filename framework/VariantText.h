// A host value object that holds the text of a VARIANT.
#pragma once

#include <windows.h>
#include <oaidl.h>

namespace ZEL {

// *value receives the framework's text value (the caller owns it), or null. Throws XZEL with the failing
// result when the variant cannot be turned into text.
void MakeTextValueFromVariant(const VARIANT& variant, IUnknown** value);

} // namespace ZEL
