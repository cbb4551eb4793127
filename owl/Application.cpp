#include "owl/Application.h"

namespace OWL {

namespace {
TApplication* current;
}

TApplication::TApplication(const wchar_t* name, LANGID langId)
    : name_(name ? name : L""), langId_(langId), previous_(current) {
    current = this;
}

TApplication::~TApplication() {
    if (current == this)
        current = previous_;
}

TApplication* TApplication::Current() {
    return current;
}

} // namespace OWL
