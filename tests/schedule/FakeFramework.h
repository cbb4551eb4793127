// A framework and application object of the test's own, registered with COM for the test's lifetime:
// the class registry records what is registered with it, the application answers the start-up notice.
#pragma once

#include "framework/interfaces/KyrApplication.h"
#include "framework/interfaces/KyrClassObject.h"
#include "framework/interfaces/KyrFramework.h"

#include <string>
#include <vector>

class FakeFramework : public IKYRClassRegistry, public IKYRApplication {
public:
    FakeFramework();
    ~FakeFramework();

    std::vector<std::wstring> registeredNames;
    LONG allowNotice = 1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE GetService(ULONG, REFIID, void** service) override;
    HRESULT STDMETHODCALLTYPE RegisterClassObject(IKYRClassObject* object) override;
    HRESULT STDMETHODCALLTYPE GetClassObjectCount(ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClassObjectAt(ULONG, IKYRClassObject**) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE GetMainWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE GetDocumentManager(IKYRDocumentManager**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSettingsStore(IKYRSettingsStore**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ShowHelp(ZEL::IZELString*, ZEL::IZELString*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsBusy(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetHostObject(IUnknown**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BeginModal(HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EndModal() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE QueryOption(LONG, LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
    LONG STDMETHODCALLTYPE AllowStartupNotice(LONG) override { return allowNotice; }
    HRESULT STDMETHODCALLTYPE GetApplicationSettings(IKYRApplicationSettings**) override { return E_NOTIMPL; }

private:
    // COM's class-object table looks only at IUnknown; the two registrations differ by class id.
    struct Registration : IUnknown {
        FakeFramework* owner;
        explicit Registration(FakeFramework* o) : owner(o) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
            return owner->QueryInterface(iid, object);
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
    } registration_{this};
    DWORD frameworkCookie_ = 0;
    DWORD applicationCookie_ = 0;
};
