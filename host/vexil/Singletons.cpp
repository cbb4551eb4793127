/*
 * Starts the singletons among a registry's class objects and ends them last-started first. InitAll
 * keeps each interface reference it obtains in started_, and TermAll gives it back after Term.
 */
#include "host/vexil/Singletons.h"
#include "framework/interfaces/KyrClassObject.h"
#include "host/vexil/ClassObjects.h"
#include "utility/ComRef.h"

void Singletons::InitAll(IKYRClassRegistry* registry, IUnknown* host, IKYRObservable* events) {
    ForEachClassObject(registry, [&](IKYRClassObject* object) {
        IGlobalSingleton* singleton = nullptr;
        if (FAILED(object->QueryInterface(KYR::IidOf<IGlobalSingleton>(),
                                          reinterpret_cast<void**>(&singleton))) ||
            !singleton)
            return;
        // Init comes before Subscribe, so no event can reach a singleton that has not been
        // initialised.
        singleton->Init(host);
        started_.push_back(singleton);
        ZEL::ComRef<IObserver> observer;
        if (events &&
            SUCCEEDED(object->QueryInterface(KYR::IidOf<IObserver>(), reinterpret_cast<void**>(observer.Out()))) &&
            observer)
            observer->Subscribe(events);
    });
}

void Singletons::TermAll() {
    std::vector<IGlobalSingleton*> started;
    // Emptying started_ first makes a repeated call, such as the destructor's, find nothing to
    // terminate.
    started.swap(started_);
    for (auto singleton = started.rbegin(); singleton != started.rend(); ++singleton) {
        (*singleton)->Term();
        (*singleton)->Release();
    }
}
