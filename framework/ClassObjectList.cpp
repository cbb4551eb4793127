/*
 * Links each object in at the head of one list as it is constructed; RegisterAll walks it from the
 * newest on.
 */
#include "framework/ClassObjectList.h"
#include "framework/FrameworkAccess.h"

namespace {
KYRClassObject* listHead;
}

KYRClassObject::KYRClassObject() : next(listHead) {
    listHead = this;
}

void KYRClassObject::RegisterAll() {
    for (KYRClassObject* node = listHead; node; node = node->next) {
        if (IKYRClassRegistry* registry = KYRGetClassRegistry())
            registry->RegisterClassObject(node->GetClassObject());
    }
}
