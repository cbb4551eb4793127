// The per-entry thunks and argument adapters of event maps.
//
// Every thunk and adapter is instantiated for one owner class and one member: it casts the owner object
// back to that class and calls the member directly, so the member may be virtual, inherited, or reached
// through a virtual base. Adapters read an event or message record and convert its values to the
// member's parameter types (a record value becomes a pointer, an integer, an enumeration or a bool).
// A reading adapter given no record calls nothing and answers 1 (not handled).
#pragma once

#include "framework/EventTable.h"

#include <cstddef>
#include <type_traits>

template <class T, class V> T KYRConvertValue(const V& value) {
    using Target = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<Target, V>)
        return value;
    else if constexpr (std::is_pointer_v<Target>)
        return reinterpret_cast<Target>(value);
    else if constexpr (std::is_same_v<Target, bool>)
        return value != 0;
    else
        return static_cast<Target>(value);
}

template <class M> struct KYRMemberTraits;

template <class C, class R, class... A> struct KYRMemberTraits<R (C::*)(A...)> {
    static constexpr std::size_t Arity = sizeof...(A);

    // Calls the member of the owner with the values converted to its parameter types.
    template <class Owner, auto Member, class... V> static LONG Call(void* owner, const V&... values) {
        static_assert(sizeof...(A) == sizeof...(V), "the member takes another number of values");
        Owner* object = static_cast<Owner*>(owner);
        if constexpr (std::is_void_v<R>) {
            (object->*Member)(KYRConvertValue<A>(values)...);
            return 0;
        } else {
            return static_cast<LONG>((object->*Member)(KYRConvertValue<A>(values)...));
        }
    }
};

template <class C, class R, class... A>
struct KYRMemberTraits<R (C::*)(A...) const> : KYRMemberTraits<R (C::*)(A...)> {};

template <class Owner, auto Member, class... V> LONG KYRCallMember(void* owner, const V&... values) {
    return KYRMemberTraits<decltype(Member)>::template Call<Owner, Member>(owner, values...);
}

template <auto Member> constexpr std::size_t KYRArity = KYRMemberTraits<decltype(Member)>::Arity;

// Thunks of command, state, message and extended command entries.
template <class Owner, auto Member> void KYRCommandThunk(void* owner) {
    KYRCallMember<Owner, Member>(owner);
}

template <class Owner, auto Member> void KYRStateThunk(void* owner, IKYRCommandState*& state) {
    (static_cast<Owner*>(owner)->*Member)(state);
}

// A message member takes the message, or nothing.
template <class Owner, auto Member> LONG KYRMessageThunk(void* owner, IKYRMessage* message) {
    if constexpr (KYRArity<Member> == 0)
        return KYRCallMember<Owner, Member>(owner);
    else
        return KYRCallMember<Owner, Member>(owner, message);
}

// An extended command member takes nothing, the first caller value, both, or the id and both.
template <class Owner, auto Member> LONG KYRCommandExThunk(void* owner, KYRId id, LONG_PTR a, LONG_PTR b) {
    constexpr std::size_t arity = KYRArity<Member>;
    static_assert(arity <= 3, "an extended command member takes at most the id and two values");
    if constexpr (arity == 0)
        return KYRCallMember<Owner, Member>(owner);
    else if constexpr (arity == 1)
        return KYRCallMember<Owner, Member>(owner, a);
    else if constexpr (arity == 2)
        return KYRCallMember<Owner, Member>(owner, a, b);
    else
        return KYRCallMember<Owner, Member>(owner, id, a, b);
}

// A member served by interface takes the interface the message answered.
template <class Owner, auto Member> LONG KYRInterfaceThunk(void* owner, IUnknown* object) {
    return KYRCallMember<Owner, Member>(owner, object);
}

// Adapters of observer and message-data entries.

// The member takes no arguments; the record is not read.
template <class Owner, auto Member> LONG KYRAdaptNone(const void*, void* owner) {
    return KYRCallMember<Owner, Member>(owner);
}

// The member takes the message data itself, null when the message carries none.
template <class Owner, auto Member> LONG KYRAdaptData(const void* data, void* owner) {
    return KYRCallMember<Owner, Member>(owner, data);
}

// Reads the record of an adapter; no record calls nothing.
template <class Record, class Read> LONG KYRReadRecord(const void* data, Read read) {
    if (!data)
        return 1;
    return read(*static_cast<const Record*>(data));
}

template <class Owner, auto Member> LONG KYRAdaptWord(const void* data, void* owner) {
    return KYRReadRecord<KYRWordEvent>(
        data, [owner](const KYRWordEvent& r) { return KYRCallMember<Owner, Member>(owner, r.value); });
}

template <class Owner, auto Member> LONG KYRAdaptTwoWords(const void* data, void* owner) {
    return KYRReadRecord<KYRTwoWordsEvent>(data, [owner](const KYRTwoWordsEvent& r) {
        return KYRCallMember<Owner, Member>(owner, r.first, r.second);
    });
}

template <class Owner, auto Member> LONG KYRAdaptThreeWords(const void* data, void* owner) {
    return KYRReadRecord<KYRThreeWordsEvent>(data, [owner](const KYRThreeWordsEvent& r) {
        return KYRCallMember<Owner, Member>(owner, r.first, r.second, r.third);
    });
}

template <class Owner, auto Member> LONG KYRAdaptFiveWords(const void* data, void* owner) {
    return KYRReadRecord<KYRFiveWordsEvent>(data, [owner](const KYRFiveWordsEvent& r) {
        const KYREventWord* v = r.values;
        return KYRCallMember<Owner, Member>(owner, v[0], v[1], v[2], v[3], v[4]);
    });
}

template <class Owner, auto Member> LONG KYRAdaptBool(const void* data, void* owner) {
    return KYRReadRecord<KYRBoolEvent>(
        data, [owner](const KYRBoolEvent& r) { return KYRCallMember<Owner, Member>(owner, r.value); });
}

template <class Owner, auto Member> LONG KYRAdaptDouble(const void* data, void* owner) {
    return KYRReadRecord<KYRDoubleEvent>(
        data, [owner](const KYRDoubleEvent& r) { return KYRCallMember<Owner, Member>(owner, r.value); });
}

template <class Owner, auto Member> LONG KYRAdaptWordBool(const void* data, void* owner) {
    return KYRReadRecord<KYRWordBoolEvent>(data, [owner](const KYRWordBoolEvent& r) {
        return KYRCallMember<Owner, Member>(owner, r.value, r.flag);
    });
}

// The whole nine-value record, by value.
template <class Owner, auto Member> LONG KYRAdaptRecord36(const void* data, void* owner) {
    return KYRReadRecord<KYRRecord36>(
        data, [owner](const KYRRecord36& r) { return KYRCallMember<Owner, Member>(owner, r); });
}
