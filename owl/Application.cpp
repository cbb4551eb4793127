/*
 * Keeps a process-wide pointer to the application constructed last and passes its language on to
 * the resource lookup.
 */
#include "owl/Application.h"
#include "utility/ResourceLanguage.h"

namespace OWL {

namespace {
TApplication* current;
}

TApplication::TApplication(LANGID language, const wchar_t* name)
    : language_(language), name_(name ? name : L"") {
    current = this;
    ZEL::SetResourceLanguage(language);
}

TApplication::~TApplication() {
    // An application that a later one has replaced leaves the pointer and language alone.
    if (current == this) {
        current = nullptr;
        ZEL::SetResourceLanguage(0);
    }
}

TApplication* TApplication::Current() {
    return current;
}

} // namespace OWL
