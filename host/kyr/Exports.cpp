// Kyr.dll's entry points.
#include "host/kyr/EventSources.h"
#include "host/kyr/Framework.h"
#include "host/kyr/KyrHost.h"
#include "host/vexil/com/Guarded.h"

// There is no class factory in between: iid is asked of the framework object itself, so each
// successful call leads to the same instance.
extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (clsid != CLSID_KYRFrameWork)
        return CLASS_E_CLASSNOTAVAILABLE;
    return Kyr::Framework::Instance().QueryInterface(iid, object);
}

extern "C" void STDAPICALLTYPE KyrReleaseClassObjects() {
    Kyr::Framework::Instance().ReleaseClassObjects();
}

// Storing the service can allocate and throw, which must not leave a C entry point. Nothing is
// returned, so the caller does not learn of a failure.
extern "C" void STDAPICALLTYPE KyrRegisterService(ULONG key, IUnknown* service) {
    Guarded([&] {
        Kyr::Framework::Instance().RegisterService(key, service);
        return S_OK;
    });
}

extern "C" void STDAPICALLTYPE KyrRegisterEventSource(IKYRObservable* source) {
    Guarded([&] {
        Kyr::EventSources::Register(source);
        return S_OK;
    });
}

// Revoking a source that is not in the list does nothing.
extern "C" void STDAPICALLTYPE KyrRevokeEventSource(IKYRObservable* source) {
    Kyr::EventSources::Revoke(source);
}
