// A child program for the framework start tests; its first argument says what to do:
//   load        ask for the class registry with nothing registered: the framework starts in-process
//   registered  register a framework object first, then ensure the framework
//   ole-ready   initialise OLE first (the client's own initialisation then answers S_FALSE), then load
//   no-ole      make OLE impossible on this thread (a multithreaded apartment), then compute an id
// It prints what happened, one fact a line.
#include "framework/FrameworkAccess.h"
#include "framework/MessageIds.h"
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
constexpr GUID ProbeFamily = KYR::MakeGuid("5d0b7c1e-93a4-4f62-b8e1-0c47a9d2e315");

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
        } else if (mode == L"ole-ready") {
            OleInitialize(nullptr);
            std::printf("registry: %s\n", KYRGetClassRegistry() ? "found" : "none");
            // The client's initialisation counts once more: OLE stays up after the probe's own ends.
            OleUninitialize();
            IUnknown* framework = nullptr;
            const HRESULT hr = CoGetClassObject(CLSID_KYRFrameWork, KYRClassContext, nullptr, IID_IUnknown,
                                                reinterpret_cast<void**>(&framework));
            std::printf("still initialised: %s\n", SUCCEEDED(hr) ? "yes" : "no");
            if (framework)
                framework->Release();
        } else if (mode == L"no-ole") {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            std::printf("family: %u\n", unsigned(KYRLookupFamily(ProbeFamily)));
            std::printf("id: %lu\n", static_cast<unsigned long>(MsgIdClass<&ProbeFamily, 5>::Get()));
            CoUninitialize();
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
