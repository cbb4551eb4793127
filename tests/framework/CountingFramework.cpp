/*
 * Puts an object in the framework's place by registering it with COM, so that code in this process
 * asking for the framework's class id reaches it. QueryInterface then hands out its interfaces,
 * and GetService passes requests on to whatever a test has put into the services map. Calls leave
 * their arguments in public lists, which a test reads afterwards and clears itself when it needs a
 * fresh start.
 */
#include "tests/framework/CountingFramework.h"

CountingFramework::CountingFramework() {
    // COM has to be initialised on this thread before a class object can be registered. The cookie
    // is kept because revoking needs it.
    OleInitialize(nullptr);
    CoRegisterClassObject(CLSID_KYRFrameWork, static_cast<IKYRClassRegistry*>(this), CLSCTX_INPROC_SERVER,
                          REGCLS_MULTIPLEUSE, &cookie_);
}

CountingFramework::~CountingFramework() {
    // Revoking must come before OleUninitialize, while COM is still up.
    CoRevokeClassObject(cookie_);
    OleUninitialize();
}

HRESULT STDMETHODCALLTYPE CountingFramework::QueryInterface(REFIID iid, void** object) {
    *object = nullptr;
    if (iid == IID_IUnknown)
        *object = static_cast<IKYRClassRegistry*>(this);
    else if (iid == KYR::IidOf<IKYRClassRegistry>()) {
        // Only requests for the class registry are counted, so a test can tell whether its caller
        // caches the pointer.
        ++registryQueries;
        *object = static_cast<IKYRClassRegistry*>(this);
    } else if (iid == KYR::IidOf<IKYREventService>())
        *object = static_cast<IKYREventService*>(this);
    else if (iid == KYR::IidOf<IKYRMessageRegistry>() && answersMessageRegistry)
        *object = static_cast<IKYRMessageRegistry*>(this);
    return *object ? S_OK : E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE CountingFramework::GetService(ULONG key, REFIID iid, void** service) {
    // The key is noted before the lookup, so requests for unknown services show up too.
    serviceKeys.push_back(key);
    *service = nullptr;
    auto found = services.find(key);
    return found == services.end() ? E_NOINTERFACE : found->second->QueryInterface(iid, service);
}

HRESULT STDMETHODCALLTYPE CountingFramework::RegisterClassObject(IKYRClassObject* object) {
    registered.push_back(object);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CountingFramework::RemoveObserver(IObserver* observer) {
    removedObservers.push_back(observer);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CountingFramework::GetFamily(REFGUID, USHORT* number) {
    *number = Family;
    return S_OK;
}
