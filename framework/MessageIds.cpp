#include "framework/MessageIds.h"
#include "framework/FrameworkAccess.h"

USHORT KYRLookupFamily(const GUID& family) {
    USHORT number = 0;
    try {
        if (IKYRMessageRegistry* registry = KYRGetMessageRegistry())
            registry->GetFamily(family, &number);
    } catch (...) {
        // A framework that cannot be started (OLE refused) is an unreachable registry: family 0. Ids are
        // asked for from static initialisation, which nothing may leave by a throw.
        return 0;
    }
    return number;
}

KYRId::KYRId(const GUID& family, USHORT number) : KYRId(KYRLookupFamily(family), number) {}
