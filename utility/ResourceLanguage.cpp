/*
 * Keeps the language in one file-local variable that static initialisation sets to 0.
 */
#include "utility/ResourceLanguage.h"

namespace ZEL {

namespace {
LANGID language;
}

LANGID ResourceLanguage() {
    return language;
}

void SetResourceLanguage(LANGID value) {
    language = value;
}

} // namespace ZEL
