// A module whose resources the windows load: the library or executable behind an instance handle.
#pragma once

#include <windows.h>

#include <string>

namespace OWL {

class TModule {
public:
    // A module for an instance that is already loaded; it is added to the process's module list.
    TModule(const wchar_t* name, HINSTANCE instance);
    virtual ~TModule();

    TModule(const TModule&) = delete;
    TModule& operator=(const TModule&) = delete;

    HINSTANCE GetHandle() const { return instance_; }
    const std::wstring& GetName() const { return name_; }

    // The modules of the process, most recently created first.
    static TModule* First();
    TModule* Next() const { return next_; }

private:
    std::wstring name_;
    HINSTANCE instance_;
    TModule* next_;
};

} // namespace OWL
