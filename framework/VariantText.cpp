/*
 * Turns a VARIANT into a String, straight from a BSTR or else by an Automation conversion, and has
 * the message registry wrap it in a value object.
 */
#include "framework/VariantText.h"

#include "framework/FrameworkAccess.h"
#include "utility/String.h"
#include "utility/Variant.h"
#include "utility/XZEL.h"

#include <oleauto.h>

namespace ZEL {

namespace {
// A fixed locale keeps numbers and dates from changing form with the user's settings.
constexpr LCID TextConversionLcid = 1033;
}

void MakeTextValueFromVariant(const VARIANT& variant, IUnknown** value) {
    *value = nullptr;
    String text;
    if (V_VT(&variant) == VT_BSTR) {
        // SysStringLen gives 0 for a null BSTR and counts embedded null characters.
        text = String(V_BSTR(&variant), static_cast<int>(SysStringLen(V_BSTR(&variant))));
    } else {
        Variant converted;
        const HRESULT result =
            VariantChangeTypeEx(&converted, const_cast<VARIANT*>(&variant), TextConversionLcid, 0, VT_BSTR);
        if (FAILED(result))
            throw XZEL(result);
        text = String(V_BSTR(&converted), static_cast<int>(SysStringLen(V_BSTR(&converted))));
    }
    if (IKYRMessageRegistry* registry = KYRGetMessageRegistry())
        registry->CreateTextValue(0, text.Interface(), value);
}

} // namespace ZEL
