// A module whose resources the windows load: the library or executable behind an instance handle.
#pragma once

#include <windows.h>

#include <string>

namespace OWL {

class TModule {
public:
    // A module for an instance that is already loaded; it is added to the process's module list.
    TModule(const wchar_t* name, HINSTANCE instance);
    // A library loaded by name now when shouldLoad is set, and freed with the object. A library that
    // cannot be loaded leaves the module without a handle (IsLoaded false). addToList puts it on the
    // process's module list.
    TModule(const wchar_t* name, bool shouldLoad, bool addToList);
    virtual ~TModule();

    TModule(const TModule&) = delete;
    TModule& operator=(const TModule&) = delete;

    HINSTANCE GetHandle() const { return instance_; }
    const std::wstring& GetName() const { return name_; }
    bool IsLoaded() const { return instance_ != nullptr; }

    // An exported procedure; null when the module or the procedure is missing.
    virtual FARPROC GetProcAddress(const char* name) const;

    // The modules of the process, most recently created first.
    static TModule* First();
    TModule* Next() const { return next_; }
    // The listed module of an instance; null when none is listed.
    static TModule* Find(HINSTANCE instance);

private:
    void AddToList();

    std::wstring name_;
    HINSTANCE instance_;
    TModule* next_ = nullptr;
    bool listed_ = false;
    bool ownsLibrary_ = false;
};

// The instance of the image that holds this code: the module when linked into it, else the program.
HINSTANCE ImageInstance();

// The module object of that image: the listed one (the module entry creates it), else one of the layer's
// own, made on first use.
TModule& ImageModule();

} // namespace OWL
