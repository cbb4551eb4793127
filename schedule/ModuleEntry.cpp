#include "schedule/ModuleEntry.h"
#include "framework/ClassObjectList.h"
#include "framework/FrameworkAccess.h"
#include "schedule/DocumentClass.h"
#include "schedule/HoroFileClassObj.h"
#include "schedule/PreReleaseNotice.h"
#include "wtl/AtlModule.h"

#include <new>

namespace VexilHorolan {

namespace {
OWL::TModule* moduleObject;

// The window templates' module object: the balloon window's class is unregistered with it at unload.
ATL::CAtlModule atlModule;

void Register(IKYRClassObject* object) {
    if (IKYRClassRegistry* registry = KYRGetClassRegistry())
        registry->RegisterClassObject(object);
}
} // namespace

OWL::TModule* ModuleObject() {
    return moduleObject;
}

void RegisterListedClassObjects() {
    KYRClassObject::RegisterAll();
}

} // namespace VexilHorolan

extern "C" LONG __cdecl DllRegisterClassObjects(IKYRModuleRegistrar* registrar) {
    using namespace VexilHorolan;
    try {
        if (registrar && registrar->QueryRegistration(0) == 0)
            return 1;
        KYRClassObject::RegisterAll();
        Register(new HoroFileClassObj(DocumentHelpId(), HoroFileExtension(), HoroFileTypeName()));
        Register(new DocumentClass);
    } catch (...) {
        // A class object that could not be made, or a framework that could not be reached, leaves the
        // rest unregistered; the host goes on without them.
    }
    return 0;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    using namespace VexilHorolan;
    try {
        if (reason == DLL_PROCESS_ATTACH) {
            moduleObject = new (std::nothrow) OWL::TModule(nullptr, instance);
            DisableThreadLibraryCalls(instance);
            ShowPreReleaseNoticeIfDue(instance);
        } else if (reason == DLL_PROCESS_DETACH) {
            delete moduleObject;
        }
    } catch (...) {
        // The notice never fails the load.
    }
    return TRUE;
}
