// The global singletons of the loaded extensions: initialised after registration, terminated before
// the documents close and the extensions go.
#pragma once

#include "framework/interfaces/KyrFramework.h"
#include "framework/interfaces/KyrSingleton.h"

#include <vector>

class Singletons {
public:
    Singletons() = default;
    ~Singletons() { TermAll(); }
    Singletons(const Singletons&) = delete;
    Singletons& operator=(const Singletons&) = delete;

    // Initialises every class object of the registry that answers IGlobalSingleton, in registration order,
    // and subscribes those that observe to the host's events (events: the document manager).
    void InitAll(IKYRClassRegistry* registry, IUnknown* host, IKYRObservable* events);
    // Terminates them in the reverse order and lets them go.
    void TermAll();

private:
    std::vector<IGlobalSingleton*> started_;
};
