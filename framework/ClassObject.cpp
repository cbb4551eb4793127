/*
 * Keeps a singly linked list that constructors extend at the head and RegisterAll walks.
 */
#include "framework/ClassObject.h"
#include "framework/FrameworkAccess.h"

namespace {
KYRClassObject* listHead;
}

KYRClassObject::KYRClassObject() : next(listHead) {
    listHead = this;
}

KYRClassObject::~KYRClassObject() {
    // link is the address of the pointer leading to a node, so the head needs no case of its own.
    for (KYRClassObject** link = &listHead; *link; link = &(*link)->next) {
        if (*link == this) {
            *link = next;
            return;
        }
    }
}

void KYRClassObject::RegisterAll() {
    for (KYRClassObject* node = listHead; node; node = node->next) {
        if (IKYRClassRegistry* registry = KYRGetClassRegistry())
            registry->RegisterClassObject(node->GetClassObject());
    }
}
