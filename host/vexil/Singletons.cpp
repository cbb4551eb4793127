#include "host/vexil/Singletons.h"
#include "framework/interfaces/KyrClassObject.h"
#include "host/vexil/com/Held.h"

void Singletons::InitAll(IKYRClassRegistry* registry, IUnknown* host, IKYRObservable* events) {
    ULONG count = 0;
    if (!registry || FAILED(registry->GetClassObjectCount(&count)))
        return;
    for (ULONG i = 0; i < count; ++i) {
        Held<IKYRClassObject> object;
        IGlobalSingleton* singleton = nullptr;
        if (FAILED(registry->GetClassObjectAt(i, &object)) || !object ||
            FAILED(object->QueryInterface(KYR::IidOf<IGlobalSingleton>(),
                                          reinterpret_cast<void**>(&singleton))) ||
            !singleton)
            continue;
        singleton->Init(host);
        started_.push_back(singleton);
        Held<IObserver> observer;
        if (events &&
            SUCCEEDED(object->QueryInterface(KYR::IidOf<IObserver>(), reinterpret_cast<void**>(&observer))) &&
            observer)
            observer->Subscribe(events);
    }
}

void Singletons::TermAll() {
    std::vector<IGlobalSingleton*> started;
    started.swap(started_);
    for (auto singleton = started.rbegin(); singleton != started.rend(); ++singleton) {
        (*singleton)->Term();
        (*singleton)->Release();
    }
}
