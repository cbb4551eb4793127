#include "owl/Application.h"

namespace OWL {

namespace {
TApplication* current;
}

TApplication::TApplication(LANGID language) : language_(language) {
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
