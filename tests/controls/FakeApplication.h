// A host application object of the test's own, registered with COM for the whole test program: its main
// window and the "zel\application\visible" setting are the test's to choose.
#pragma once

#include "framework/interfaces/KyrApplication.h"
#include "framework/interfaces/KyrApplicationSettings.h"

#include <string>

// Lives until the program ends, and its fields keep their values from one test to the next, so a
// test has to set the ones it depends on.
class FakeApplication : public IKYRApplication {
public:
    // The one application of the test program, registered on first use.
    static FakeApplication& Instance();

    // What GetMainWindow gives. Null still comes with S_OK, so the caller has to look at the
    // handle and not just at the result.
    HWND mainWindow = nullptr;
    // When false, GetHostObject gives null and E_NOINTERFACE.
    bool offersSettings = true;
    // The answer of GetBool whatever key is asked for; the key is noted in lastKey but does not
    // select anything.
    bool visible = true;
    std::wstring lastKey;
    // References to the settings object that are still held.
    int settingsReferences = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    // Fixed counts, since the object is static and no release may delete it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE GetMainWindow(HWND* window) override;
    // The methods that answer E_NOTIMPL leave their out parameters untouched, so a caller must go
    // by the result.
    HRESULT STDMETHODCALLTYPE GetDocumentManager(IKYRDocumentManager**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSettingsStore(IKYRSettingsStore**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ShowHelp(ZEL::IZELString*, ZEL::IZELString*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsBusy(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetHostObject(IUnknown** object) override;
    HRESULT STDMETHODCALLTYPE BeginModal(HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EndModal() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE QueryOption(LONG, LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
    LONG STDMETHODCALLTYPE AllowStartupNotice(LONG) override { return 0; }
    HRESULT STDMETHODCALLTYPE GetApplicationSettings(IKYRApplicationSettings**) override { return E_NOTIMPL; }

    HRESULT GetBool(ZEL::IZELString* key, bool* value);

private:
    FakeApplication();

    // The settings object's own reference count, separate from the application's.
    struct Settings : IKYRApplicationSettings {
        FakeApplication* owner;
        explicit Settings(FakeApplication* o) : owner(o) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
        // The count is kept in the owner, where a test can read it. Reaching zero deletes nothing,
        // because the object is a member.
        ULONG STDMETHODCALLTYPE AddRef() override { return ++owner->settingsReferences; }
        ULONG STDMETHODCALLTYPE Release() override { return --owner->settingsReferences; }
        HRESULT STDMETHODCALLTYPE GetBool(ZEL::IZELString* key, bool* value) override {
            return owner->GetBool(key, value);
        }
    } settings_{this};

    // The object that is registered as the class object. Its queries are answered by the owner, so
    // even one for IUnknown returns the application's pointer and not this one.
    struct Registration : IUnknown {
        FakeApplication* owner;
        explicit Registration(FakeApplication* o) : owner(o) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
            return owner->QueryInterface(iid, object);
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
    } registration_{this};
};
