// What the host hands to an extension's DllRegisterClassObjects.
#pragma once

#include "framework/interfaces/KyrModuleRegistrar.h"

class Registrar : public IKYRModuleRegistrar {
public:
    explicit Registrar(bool allow) : allow_(allow) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    LONG STDMETHODCALLTYPE QueryRegistration(LONG) override { return allow_ ? 1 : 0; }

private:
    bool allow_;
};
