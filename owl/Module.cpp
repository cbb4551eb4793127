#include "owl/Module.h"

namespace OWL {

namespace {
TModule* moduleList;
}

TModule::TModule(const wchar_t* name, HINSTANCE instance)
    : name_(name ? name : L""), instance_(instance), next_(moduleList) {
    moduleList = this;
}

TModule::~TModule() {
    for (TModule** link = &moduleList; *link; link = &(*link)->next_) {
        if (*link == this) {
            *link = next_;
            break;
        }
    }
}

TModule* TModule::First() { return moduleList; }

} // namespace OWL
