// The module's entry points and its module object.
#pragma once

#include "framework/interfaces/KyrModuleRegistrar.h"
#include "owl/Module.h"

namespace VexilHorolan {

// The module object for the module's own resources; set at process attach, valid until detach.
OWL::TModule* ModuleObject();

// Hands every class object on the module's class-object list to the framework's class registry.
void RegisterListedClassObjects();

} // namespace VexilHorolan

extern "C" LONG __cdecl DllRegisterClassObjects(IKYRModuleRegistrar* registrar);
