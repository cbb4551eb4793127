#include "schedule/ModuleEntry.h"
#include "framework/ClassObject.h"
#include "framework/FrameworkAccess.h"
#include "schedule/DocumentClass.h"
#include "schedule/HoroFileClassObj.h"
#include "schedule/PreReleaseNotice.h"
#include "wtl/AtlModule.h"

#include <new>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace VexilHorolan {

namespace {
OWL::TModule* moduleObject;

// The notice of a preview build, once per load, when the host first asks for the class objects: outside
// the loader lock, where it may ask the host and show a box.
void ShowNoticeOnce() {
    static bool shown;
    if (shown)
        return;
    shown = true;
    ShowPreReleaseNoticeIfDue(reinterpret_cast<HINSTANCE>(&__ImageBase));
}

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
        ShowNoticeOnce();
    } catch (...) {
        // The notice never fails the registration.
    }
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
        } else if (reason == DLL_PROCESS_DETACH) {
            delete moduleObject;
        }
    } catch (...) {
        // Nothing fails the load.
    }
    return TRUE;
}
