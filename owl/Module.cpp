/*
 * Keeps the modules in a linked list, so that one can be found by its instance handle.
 * Constructors add to the list and the destructor unlinks. ImageModule uses the listed module for
 * this image or makes one on first need.
 */
#include "owl/Module.h"

// The linker supplies this symbol; its address is the instance handle of the image this code is
// linked into.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace OWL {

namespace {
// Zeroed before any constructor runs, so modules that are static objects can join the list during
// startup.
TModule* moduleList;
}

TModule::TModule(const wchar_t* name, HINSTANCE instance) : name_(name ? name : L""), instance_(instance) {
    AddToList();
}

TModule::TModule(const wchar_t* name, bool shouldLoad, bool addToList)
    : name_(name ? name : L""), instance_(nullptr) {
    if (shouldLoad && !name_.empty()) {
        instance_ = LoadLibraryW(name_.c_str());
        // Just a library loaded here is freed by the destructor; an instance passed in stays the
        // caller's.
        ownsLibrary_ = instance_ != nullptr;
    }
    if (addToList)
        AddToList();
}

void TModule::AddToList() {
    // New modules go to the front, so of two with the same instance Find returns the later one.
    next_ = moduleList;
    moduleList = this;
    listed_ = true;
}

TModule::~TModule() {
    if (listed_) {
        // Walking the links rather than the modules lets the first entry be removed like any
        // other.
        for (TModule** link = &moduleList; *link; link = &(*link)->next_) {
            if (*link == this) {
                *link = next_;
                break;
            }
        }
    }
    if (ownsLibrary_)
        FreeLibrary(instance_);
}

FARPROC TModule::GetProcAddress(const char* name) const {
    return instance_ && name ? ::GetProcAddress(instance_, name) : nullptr;
}

TModule* TModule::First() {
    return moduleList;
}

TModule* TModule::Find(HINSTANCE instance) {
    for (TModule* module = moduleList; module; module = module->next_)
        if (module->instance_ == instance)
            return module;
    return nullptr;
}

HINSTANCE ImageInstance() {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

TModule& ImageModule() {
    if (TModule* listed = TModule::Find(ImageInstance()))
        return *listed;
    // Its constructor adds it to the list, so later calls normally find it above.
    static TModule own(nullptr, ImageInstance());
    return own;
}

} // namespace OWL
