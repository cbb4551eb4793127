// The module object of this library's resources.
#pragma once

#include "owl/Module.h"

// The module object whose resources the controls load by default.
inline OWL::TModule& LibraryModule() {
    return OWL::ImageModule();
}
// Its instance handle.
inline HINSTANCE GetModuleInstance() {
    return LibraryModule().GetHandle();
}
