// The language whose resource texts are looked up first. The application layer names it; until then, and
// after it has gone, it is 0 and only the texts without a language are looked up.
#pragma once

#include <windows.h>

namespace ZEL {

LANGID ResourceLanguage();
void SetResourceLanguage(LANGID language);

} // namespace ZEL
