// The module-wide list of objects that announce themselves to the host as class objects.
#pragma once

#include "framework/interfaces/KyrClassObject.h"

// Embedded in every object that registers itself; nodes are linked in at construction, newest first,
// and taken off the list when their object goes, so that a later walk never meets a deleted object.
class KYRClassObject {
public:
    KYRClassObject();
    KYRClassObject(const KYRClassObject&) = delete;
    KYRClassObject& operator=(const KYRClassObject&) = delete;

    // The embedding object's class-object interface, without a reference.
    virtual IKYRClassObject* GetClassObject() = 0;

    // Hands every object on the list to the framework's class registry.
    static void RegisterAll();

protected:
    ~KYRClassObject();

private:
    KYRClassObject* next;
};
