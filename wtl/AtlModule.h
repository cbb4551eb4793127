// The module object that the window templates require: the module's instance handle, a lock count, and the
// window classes registered for the module, which it unregisters when it goes, so that no class outlives
// the window procedure of an unloaded module.
#pragma once

#include <windows.h>

#include <vector>

namespace ATL {

class CWndClassInfo;

class CAtlModule {
public:
    // Becomes the process's module object unless one exists already.
    CAtlModule();
    ~CAtlModule();
    CAtlModule(const CAtlModule&) = delete;
    CAtlModule& operator=(const CAtlModule&) = delete;

    // The process's module object; null before one is built and after it is gone.
    static CAtlModule* Current();

    HINSTANCE GetModuleInstance() const;
    LONG Lock() { return ++locks_; }
    LONG Unlock() { return --locks_; }
    LONG GetLockCount() const { return locks_; }

    // Called by a window class registered for this module; the class is unregistered with the module.
    void AddRegisteredClass(CWndClassInfo& windowClass);

private:
    LONG locks_ = 0;
    std::vector<CWndClassInfo*> classes_;
};

// The instance handle under which the window templates register classes and create windows: the module
// object's, or this image's while there is none.
HINSTANCE ModuleInstance();

} // namespace ATL
