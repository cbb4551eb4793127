// A child program for the framework start tests; its first argument says what to do:
//   load        ask for the class registry with nothing registered: the framework starts in-process
//   registered  register a framework object first, then ensure the framework
// It prints what happened, one fact a line.
#include "framework/FrameworkAccess.h"
#include "host/boxes/MessageBoxAnswerer.h"
#include "host/boxes/Utf8.h"

#include <cstdio>
#include <string>

namespace {

std::string LoadedFrameworkPath() {
    HMODULE module = GetModuleHandleW(L"Kyr.dll");
    if (!module)
        return "none";
    wchar_t path[MAX_PATH * 4];
    DWORD length = GetModuleFileNameW(module, path, MAX_PATH * 4);
    return Utf8(std::wstring(path, length));
}

// A framework object of the probe's own; it answers every interface with itself.
struct FakeFramework : IKYRClassRegistry {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = this;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetService(ULONG, REFIID, void**) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE RegisterClassObject(IKYRClassObject*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetClassObjectCount(ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClassObjectAt(ULONG, IKYRClassObject**) override { return E_NOTIMPL; }
};

} // namespace

int wmain(int argc, wchar_t** argv) {
    MessageBoxAnswerer answerer;
    std::wstring mode = argc > 1 ? argv[1] : L"";
    try {
        if (mode == L"load") {
            IKYRClassRegistry* registry = KYRGetClassRegistry();
            std::printf("registry: %s\n", registry ? "found" : "none");
            std::printf("framework: %s\n", LoadedFrameworkPath().c_str());
            std::printf("second call same: %s\n", KYRGetClassRegistry() == registry ? "yes" : "no");
        } else if (mode == L"registered") {
            // Initialising OLE here makes a later initialisation by the framework client visible:
            // OleInitialize would answer S_FALSE and count once more.
            OleInitialize(nullptr);
            static FakeFramework framework;
            DWORD cookie = 0;
            CoRegisterClassObject(CLSID_KYRFrameWork, &framework, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                  &cookie);
            KYREnsureFramework();
            std::printf("framework: %s\n", LoadedFrameworkPath().c_str());
            std::printf("registry is ours: %s\n",
                        KYRGetClassRegistry() == static_cast<IKYRClassRegistry*>(&framework) ? "yes" : "no");
            CoRevokeClassObject(cookie);
            OleUninitialize();
        } else {
            std::printf("unknown mode\n");
            return 2;
        }
    } catch (const std::exception& error) {
        std::printf("exception: %s\n", error.what());
        return 3;
    }
    std::fflush(stdout);
    return 0;
}
