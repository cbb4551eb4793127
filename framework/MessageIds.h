// Message ids: the 32-bit ids of commands, events, messages and services, and their cached getters.
//
// An id is family << 16 | number. The framework's own ids are fixed numbers; everybody else's family is
// the number that the framework's message registry assigns to a family GUID at run time. Every getter
// looks its value up once per process: the once-flag is set before the lookup, so an id computed while
// the framework was unreachable stays in family 0.
#pragma once

#include "framework/interfaces/Guid.h"

struct KYRId {
    ULONG value = 0;

    constexpr KYRId() = default;
    constexpr KYRId(ULONG raw) : value(raw) {}
    constexpr KYRId(USHORT family, USHORT number) : value(ULONG(family) << 16 | number) {}
    // Looks the family up in the message registry.
    KYRId(const GUID& family, USHORT number);

    constexpr operator ULONG() const { return value; }
    constexpr USHORT Family() const { return static_cast<USHORT>(value >> 16); }
    constexpr USHORT Number() const { return static_cast<USHORT>(value); }
};

// The family number of a GUID as the message registry assigns it; 0 when the registry does not supply one or
// cannot be reached. Never throws.
USHORT KYRLookupFamily(const GUID& family);

// A key getter of an event table: writes one id into the place it is given and returns that place.
using KYRKeyGetter = KYRId* (*)(KYRId* place);

// The family number of G, looked up on the first call.
template <const GUID* G> USHORT MsgClassWord() {
    static bool looked;
    static USHORT family;
    if (!looked) {
        looked = true;
        family = KYRLookupFamily(*G);
    }
    return family;
}

namespace KYRDetail {
struct MessageIdTag;
struct CommandIdTag;

// Number N of the family of G, computed on the first call; Tag keeps the caches of the getter kinds apart.
template <const GUID* G, USHORT N, class Tag> struct FamilyId {
    static KYRId Get() {
        static bool computed;
        static KYRId id;
        if (!computed) {
            computed = true;
            id = KYRId(MsgClassWord<G>(), N);
        }
        return id;
    }
    // The key-getter form.
    static KYRId* Id(KYRId* place) {
        *place = Get();
        return place;
    }
};
} // namespace KYRDetail

// Message N of the family of G.
template <const GUID* G, USHORT N> struct MsgIdClass : KYRDetail::FamilyId<G, N, KYRDetail::MessageIdTag> {
    // The same id, as a class object's message class id.
    static KYRId ClassId() { return MsgIdClass::Get(); }
};

// Command N of the family of G.
template <const GUID* G, USHORT N>
struct KYRCommandId : KYRDetail::FamilyId<G, N, KYRDetail::CommandIdTag> {};

// A fixed framework id as a key getter.
template <ULONG Key> KYRId* KYRFixedKey(KYRId* place) {
    *place = Key;
    return place;
}
