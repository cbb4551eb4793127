#include "owl/Application.h"

namespace OWL {

namespace {
TApplication* current;
}

TApplication::TApplication(LANGID language, const wchar_t* name)
    : language_(language), name_(name ? name : L"") {
    current = this;
}

TApplication::~TApplication() {
    if (current == this)
        current = nullptr;
}

TApplication* TApplication::Current() {
    return current;
}

} // namespace OWL
