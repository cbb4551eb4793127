// Starting the framework inside this process when the host has not registered it.
#include "framework/FrameworkAccess.h"
#include "utility/MessageBox.h"
#include "utility/XZEL.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Bits of startAttempts. Each is set before its step and cleared if the step throws, so a later
// call tries again.
enum : unsigned { OleAttempted = 1, LibraryLoaded = 2 };
unsigned startAttempts;

// Owns the module handle of the loaded framework library.
struct LibraryHolder {
    HMODULE module;
    ~LibraryHolder() {
        if (module)
            FreeLibrary(module);
    }
};
LibraryHolder* libraryHolder;
DWORD registrationCookie;

// Deleting the previous holder unloads its library; passing null just unloads.
void StoreLibraryHolder(LibraryHolder* holder) {
    delete libraryHolder;
    libraryHolder = holder;
}

// The full path of the host executable, however long; empty when it cannot be had in full.
std::wstring HostExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        // A truncated result returns the buffer size itself, so only a smaller length is complete.
        // The buffer doubles from 260 up to 33280, the first size past the 32768 limit, and then
        // the search gives up.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() >= 32768)
            return {};
        path.resize(path.size() * 2);
    }
}

// "Kyr.dll" in the host executable's folder, in canonical form; empty when no full path can be made.
std::wstring FrameworkLibraryPath() {
    std::wstring path = HostExecutablePath();
    size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return {};
    path.replace(slash + 1, std::wstring::npos, L"Kyr.dll");
    DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return {};
    std::wstring full(needed, L'\0');
    // The first call counts the terminator and this one does not: needed 20 gives length 19. A
    // length of needed or more means the result no longer fits.
    DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed)
        return {};
    full.resize(length);
    return full;
}

[[noreturn]] void FailLoad(const std::wstring& path) {
    wchar_t text[512];
    std::wstring message = L"Vexil failed to load " + path;
    // Cut to 511 characters to leave room for the terminator in text.
    message.resize(std::min<size_t>(message.size(), 511));
    message.copy(text, message.size());
    text[message.size()] = L'\0';
    ZEL::ShowMessageBox(nullptr, text, L"Vexil load failed", MB_OK, 0);
    // Runs the registered exit handlers, so OLE is still uninitialised.
    std::exit(-1);
}

void CleanUpFramework() {
    // The class object's code lives in the library, so its registration is revoked before the
    // module is freed. A zero cookie means nothing is registered.
    if (registrationCookie) {
        CoRevokeClassObject(registrationCookie);
        registrationCookie = 0;
    }
    StoreLibraryHolder(nullptr);
}

void UninitializeOle() {
    OleUninitialize();
}

void LoadFrameworkLibrary() {
    // An earlier attempt that threw may have left its module loaded; it is freed before the new
    // try.
    StoreLibraryHolder(nullptr);
    registrationCookie = 0;

    std::wstring path = FrameworkLibraryPath();
    HMODULE module = path.empty() ? nullptr : LoadLibraryW(path.c_str());
    StoreLibraryHolder(new LibraryHolder{module});

    using GetClassObjectProc = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    auto getClassObject = module ? reinterpret_cast<GetClassObjectProc>(
                                       reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")))
                                 : nullptr;
    if (!getClassObject)
        FailLoad(path);

    IUnknown* framework = nullptr;
    HRESULT hr = getClassObject(CLSID_KYRFrameWork, IID_IUnknown, reinterpret_cast<void**>(&framework));
    if (FAILED(hr))
        throw XHResult(hr);
    // In-process registration lets later CoGetClassObject calls in this process find the
    // framework. COM holds its own reference, so the local one is released before the result is
    // checked, on success and failure alike.
    hr = CoRegisterClassObject(CLSID_KYRFrameWork, framework, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                               &registrationCookie);
    framework->Release();
    if (FAILED(hr))
        throw XHResult(hr);
}

} // namespace

void KYREnsureFramework() {
    IUnknown* registered = nullptr;
    // Only a probe: the reference is dropped at once, and when the class is already registered
    // neither OLE nor the library is touched.
    if (SUCCEEDED(CoGetClassObject(CLSID_KYRFrameWork, KYRClassContext, nullptr, IID_IUnknown,
                                   reinterpret_cast<void**>(&registered)))) {
        if (registered)
            registered->Release();
        return;
    }

    if (!(startAttempts & OleAttempted)) {
        startAttempts |= OleAttempted;
        // S_FALSE: OLE was already initialised on this thread; the call still counts and is balanced.
        HRESULT hr = OleInitialize(nullptr);
        if (FAILED(hr)) {
            startAttempts &= ~OleAttempted;
            throw XZEL(hr);
        }
        std::atexit(UninitializeOle);
    }

    if (startAttempts & LibraryLoaded)
        return;
    startAttempts |= LibraryLoaded;
    try {
        LoadFrameworkLibrary();
    } catch (...) {
        startAttempts &= ~LibraryLoaded;
        throw;
    }
    // Exit handlers run in reverse order of registration, so this one, registered after
    // UninitializeOle, revokes the class object and frees the library while OLE is still
    // initialised.
    std::atexit(CleanUpFramework);
}
