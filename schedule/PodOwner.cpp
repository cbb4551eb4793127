/*
 * Holds the pod owner as two plain pointers that are compared here but never followed; a claim
 * made while a document owns the pod changes nothing.
 */
#include "schedule/PodOwner.h"
#include "schedule/HostDevice.h"

namespace VexilHorolan {

namespace {
IHostDataDocument* podOwnerDocument;
IUnknown* podOwnerDevice;
} // namespace

void ClaimPodOwner(IHostDataDocument* document) {
    if (!document || podOwnerDocument)
        return;
    ComRef<IUnknown> device = DeviceOf(document);
    podOwnerDocument = document;
    // The device reference ends with this function, so only its address stays, for comparison on
    // release.
    podOwnerDevice = device.Get();
}

void ReleasePodOwner(IHostDataDocument* document) {
    if (!document)
        return;
    ComRef<IUnknown> device = DeviceOf(document);
    if (podOwnerDocument == document)
        podOwnerDocument = nullptr;
    if (device && podOwnerDevice == device.Get())
        podOwnerDevice = nullptr;
}

bool IsPodOwnerFree() {
    return podOwnerDocument == nullptr;
}

bool IsPodOwnerOrFree(IHostDataDocument* document) {
    return !podOwnerDocument || podOwnerDocument == document;
}

} // namespace VexilHorolan
