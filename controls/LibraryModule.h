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
// Ends the process at once with exit code 1, for a state the library cannot go on from.
[[noreturn]] inline void ExitWithFailure() {
    ExitProcess(1);
}
