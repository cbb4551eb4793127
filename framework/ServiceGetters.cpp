/*
 * Finds the host's services on first use and remembers each in a function-local static pointer.
 * Some come from COM class objects, the others from the class registry, which is itself one of the
 * first kind. The cached pointers carry no reference, so callers must not Release them, and they
 * stay valid only while something else keeps the service alive. A failed lookup gives null and is
 * not remembered: the next call tries again.
 */
#include "framework/FrameworkAccess.h"
#include "framework/HostMessageFactory.h"
#include "framework/MessageIds.h"
#include "framework/interfaces/KyrFamilies.h"

namespace {

// A service reached through a class object: a second COM attempt follows a framework start.
template <class I> I* FromClassObject(const GUID& clsid, I*& cache) {
    if (cache)
        return cache;
    void** out = reinterpret_cast<void**>(&cache);
    // The cache itself receives the pointer, so success is judged below by it being non-null; the
    // second attempt's result is not looked at.
    if (FAILED(CoGetClassObject(clsid, KYRClassContext, nullptr, KYR::IidOf<I>(), out))) {
        KYREnsureFramework();
        CoGetClassObject(clsid, KYRClassContext, nullptr, KYR::IidOf<I>(), out);
    }
    if (cache)
        cache->Release();
    return cache;
}

// A service that the class registry hands out by key.
template <class I> I* FromRegistry(ULONG key, I*& cache) {
    if (cache)
        return cache;
    // Asking for the registry may itself start the framework, through FromClassObject.
    if (IKYRClassRegistry* registry = KYRGetClassRegistry()) {
        I* service = nullptr;
        registry->GetService(key, KYR::IidOf<I>(), reinterpret_cast<void**>(&service));
        if (service) {
            cache = service;
            service->Release();
        }
    }
    return cache;
}

} // namespace

IKYRApplication* KYRGetApplication() {
    static IKYRApplication* cache;
    return FromClassObject(CLSID_KYRApplication, cache);
}

IKYRClassRegistry* KYRGetClassRegistry() {
    static IKYRClassRegistry* cache;
    return FromClassObject(CLSID_KYRFrameWork, cache);
}

IKYRMessageRegistry* KYRGetMessageRegistry() {
    static IKYRMessageRegistry* cache;
    // The class id is the same as for the class registry; the interface asked for follows from the
    // type of cache.
    return FromClassObject(CLSID_KYRFrameWork, cache);
}

IKYREventService* KYRGetEventService() {
    static IKYREventService* cache;
    return FromClassObject(CLSID_KYRFrameWork, cache);
}

IKYRMessageDispatcher* KYRGetMessageDispatcher() {
    static IKYRMessageDispatcher* cache;
    return FromClassObject(CLSID_KYRFrameWork, cache);
}

IKYRObservable* ZELGetDebugService() {
    static IKYRObservable* cache;
    return FromClassObject(CLSID_KYRFrameWork, cache);
}

IKYRTraceSink* KYRGetTraceSink() {
    static IKYRTraceSink* cache;
    return FromClassObject(CLSID_KYRTraceSink, cache);
}

IKYRMessageService* KYRGetMessageService() {
    static IKYRMessageService* cache;
    return FromRegistry(KYR::MessageServiceKey, cache);
}

IKYRCommandService* KYRGetCommandService() {
    static IKYRCommandService* cache;
    return FromRegistry(KYR::CommandServiceKey, cache);
}

IKYRDocumentService* KYRGetDocumentService() {
    static IKYRDocumentService* cache;
    return FromRegistry(KYR::DocumentServiceKey, cache);
}

IKYRHostState* KYRGetHostStateService() {
    static IKYRHostState* cache;
    // This key comes from a call that runs each time, even when the cache is already filled.
    return FromRegistry(MsgIdClass<&KYRHostStateGUID, 0>::Get(), cache);
}

IMessageFactory* HostMessageFactory::Instance() {
    static IMessageFactory* cache;
    return FromRegistry(KYR::MessageFactoryKey, cache);
}
