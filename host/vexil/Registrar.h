// What the host hands to an extension's DllRegisterClassObjects.
#pragma once

#include "framework/interfaces/KyrModuleRegistrar.h"
#include "utility/ComObject.h"

// Lives on the stack of the registration; keeps no count.
class Registrar : public ZEL::ComObject<ZEL::StaticLifetime<1, 1>, ZEL::InterfacesOf<IKYRModuleRegistrar>,
                                        IKYRModuleRegistrar> {
public:
    explicit Registrar(bool allow) : allow_(allow) {}

    LONG STDMETHODCALLTYPE QueryRegistration(LONG) override { return allow_ ? 1 : 0; }

private:
    bool allow_;
};
