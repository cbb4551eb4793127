/*
 * Tracks one current module object, set by a constructor that finds none and cleared by that
 * object's destructor, and unregisters the collected window classes.
 */
#include "wtl/AtlModule.h"
#include "wtl/WindowImpl.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace ATL {

namespace {
CAtlModule* current;
}

CAtlModule::CAtlModule() {
    if (!current)
        current = this;
}

CAtlModule::~CAtlModule() {
    for (CWndClassInfo* windowClass : classes_)
        windowClass->Unregister(GetModuleInstance());
    if (current == this)
        current = nullptr;
}

CAtlModule* CAtlModule::Current() {
    return current;
}

HINSTANCE CAtlModule::GetModuleInstance() const {
    // The linker places __ImageBase at the image's start, whose address is its module handle.
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

void CAtlModule::AddRegisteredClass(CWndClassInfo& windowClass) {
    classes_.push_back(&windowClass);
}

HINSTANCE ModuleInstance() {
    return current ? current->GetModuleInstance() : reinterpret_cast<HINSTANCE>(&__ImageBase);
}

} // namespace ATL
