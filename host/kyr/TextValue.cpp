/*
 * Hands the held text out as an interface pointer through HandOutValue.
 */
#include "host/kyr/TextValue.h"
#include "framework/OutValue.h"

namespace Kyr {

HRESULT STDMETHODCALLTYPE TextValue::GetText(ZEL::IZELString** text) {
    return HandOutValue(text_.GetInterface(), text);
}

} // namespace Kyr
