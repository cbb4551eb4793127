// Walking the class objects that the extensions registered with the framework.
#pragma once

#include "framework/interfaces/KyrClassObject.h"
#include "framework/interfaces/KyrFramework.h"

#include <functional>

// Calls f with each class object of the registry in turn; f borrows the object for the call.
void ForEachClassObject(IKYRClassRegistry* registry, const std::function<void(IKYRClassObject*)>& f);
