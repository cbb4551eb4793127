// A message registry of the test's own, registered as the framework's class object for its lifetime.
// Text values hold the texts they were made from; id texts come from a table of the test.
#pragma once

#include "utility/ComObject.h"
#include "framework/interfaces/KyrFramework.h"
#include "utility/String.h"

#include <map>

class FakeMessageRegistry final : public ZEL::StaticObject<IKYRMessageRegistry> {
public:
    FakeMessageRegistry() {
        OleInitialize(nullptr);
        CoRegisterClassObject(CLSID_KYRFrameWork, this, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_);
    }
    ~FakeMessageRegistry() {
        CoRevokeClassObject(cookie_);
        OleUninitialize();
    }
    FakeMessageRegistry(const FakeMessageRegistry&) = delete;
    FakeMessageRegistry& operator=(const FakeMessageRegistry&) = delete;

    HRESULT STDMETHODCALLTYPE GetFamily(REFGUID, USHORT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIdText(LONG, ULONG id, ZEL::IZELString** text) override {
        const auto found = idTexts.find(id);
        if (found == idTexts.end())
            return E_FAIL;
        *text = found->second.GetInterface();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CreateTextValue(LONG, ZEL::IZELString* text, IUnknown** value) override {
        lastText = ZEL::String(text);
        *value = &valueObject_;
        return S_OK;
    }

    std::map<ULONG, ZEL::String> idTexts;
    ZEL::String lastText;

private:
    struct Value : IUnknown {
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
    } valueObject_;
    DWORD cookie_ = 0;
};
