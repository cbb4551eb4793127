#include "framework/MessageIds.h"
#include "framework/FrameworkAccess.h"

USHORT KYRLookupFamily(const GUID& family) {
    USHORT number = 0;
    if (IKYRMessageRegistry* registry = KYRGetMessageRegistry())
        registry->GetFamily(family, &number);
    return number;
}

KYRId::KYRId(const GUID& family, USHORT number) : KYRId(KYRLookupFamily(family), number) {}
