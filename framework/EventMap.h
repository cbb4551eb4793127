// Declaring event maps.
//
// In the class (under whichever access the class wants):
//     KYR_DECLARE_EVENT_MAP(Document);
// In its source file, entries in the order they are searched:
//     KYR_BEGIN_EVENT_MAP(Document)
//         KYR_OBSERVER(KYR_KEY(0x80000000), KYRAdaptTwoWords, OnDocumentOpened)
//         KYR_COMMAND_STATE(KYR_COMMAND_ID(DocumentCLSID, 2), QueryHelpState)
//         KYR_COMMAND(KYR_COMMAND_ID(DocumentCLSID, 2), ShowHelp)
//         KYR_MESSAGE(KYR_ID(KYRDocumentMessagesGUID, 0x2F), 0xFFFF, OnStopMessage)
//     KYR_END_EVENT_MAP()
// A class whose base has a map of its own uses KYR_BEGIN_EVENT_MAP_CHAINED(Class, Base): its own map is
// searched first, then the base's.
//
// Members: commands take no arguments; state entries take IKYRCommandState*&; message entries take
// IKYRMessage* (or nothing) and answer 0 when they handled it; observer and message-data entries take the
// values their adapter reads (EventAdapters.h; KYRAdaptData passes the data pointer itself). Extended
// command entries take nothing, (LONG_PTR), (LONG_PTR, LONG_PTR) or (KYRId, LONG_PTR, LONG_PTR).
// KYR_MESSAGE_INTERFACE(key, match, Interface, member) serves a message that answers Interface: the member
// takes Interface* and answers as a message member does.
#pragma once

#include "framework/EventAdapters.h"
#include "framework/EventHandlerBase.h"

// Key getters of the entries.
#define KYR_KEY(key) (&KYRFixedKey<key>)
// The entry gets the address of a getter function, not the id itself. The GUID's address is a
// template argument, so familyGuid must name an object with static storage.
#define KYR_ID(familyGuid, number) (&MsgIdClass<&familyGuid, number>::Id)
#define KYR_COMMAND_ID(familyGuid, number) (&KYRCommandId<&familyGuid, number>::Id)

// KYRMapOwner lets the entry macros name members without repeating the class, and each class with
// a map redefines it for its own entries. The table is not const, and its size comes from the
// initializer that the BEGIN and END macros form. The caller writes the closing semicolon.
#define KYR_DECLARE_EVENT_MAP(Class)                                                                         \
    const KYREventEntry* FindEntry(const EventTrigger& trigger, void** owner) override;                      \
    void ForEachEntry(TableEntryAction& action) override;                                                    \
    using KYRMapOwner = Class;                                                                               \
    static KYREventEntry eventMap_[]

// The owner must be stored as a pointer to exactly this class: the thunks cast the void* straight
// back to it, and a base pointer could carry another address. It is stored even when no entry
// matches, so only the returned entry tells whether the search succeeded. The macro leaves the
// initializer open for the entries that follow.
#define KYR_BEGIN_EVENT_MAP(Class)                                                                           \
    const KYREventEntry* Class::FindEntry(const EventTrigger& trigger, void** owner) {                       \
        *owner = this;                                                                                       \
        return KYREventTable::FindEntry(eventMap_, trigger);                                                 \
    }                                                                                                        \
    void Class::ForEachEntry(TableEntryAction& action) {                                                     \
        KYREventTable::ForEachEntry(eventMap_, action);                                                      \
    }                                                                                                        \
    KYREventEntry Class::eventMap_[] = {KYREventMap::Header(),

// If the own map has no match, Base::FindEntry replaces *owner with the base's pointer, which the
// base's thunks expect. The qualified calls are needed, since a virtual call would come back here.
// When both maps have an entry for one key, the search stops at the own one, but ForEachEntry
// visits both.
#define KYR_BEGIN_EVENT_MAP_CHAINED(Class, Base)                                                             \
    const KYREventEntry* Class::FindEntry(const EventTrigger& trigger, void** owner) {                       \
        *owner = this;                                                                                       \
        if (const KYREventEntry* entry = KYREventTable::FindEntry(eventMap_, trigger))                       \
            return entry;                                                                                    \
        return Base::FindEntry(trigger, owner);                                                              \
    }                                                                                                        \
    void Class::ForEachEntry(TableEntryAction& action) {                                                     \
        KYREventTable::ForEachEntry(eventMap_, action);                                                      \
        Base::ForEachEntry(action);                                                                          \
    }                                                                                                        \
    KYREventEntry Class::eventMap_[] = {KYREventMap::Header(),

// Closes the initializer opened by a BEGIN macro. Each entry macro brings its own trailing comma,
// so entries are written without separators.
#define KYR_END_EVENT_MAP()                                                                                  \
    KYREventMap::End()                                                                                       \
    }                                                                                                        \
    ;

// The owner class is passed beside the member because the address of an inherited member has the
// base's type. The member must not be overloaded, or its address cannot be deduced as a template
// argument.
#define KYR_COMMAND(key, member) KYREventMap::Command<KYRMapOwner, &KYRMapOwner::member>(key),
#define KYR_COMMAND_RANGE(first, end, member)                                                                \
    KYREventMap::CommandRange<KYRMapOwner, &KYRMapOwner::member>(first, end),
#define KYR_COMMAND_STATE(key, member) KYREventMap::State<KYRMapOwner, &KYRMapOwner::member>(key),
#define KYR_COMMAND_STATE_RANGE(first, end, member)                                                          \
    KYREventMap::StateRange<KYRMapOwner, &KYRMapOwner::member>(first, end),
#define KYR_COMMAND_EX(kind, key, member)                                                                    \
    KYREventMap::CommandEx<KYRMapOwner, &KYRMapOwner::member>(kind, key),
// The adapter is named without arguments and instantiated here for the owner and member. It must
// fit the event's record, because it casts an untyped pointer and the compiler cannot check the
// match.
#define KYR_OBSERVER(key, adapter, member)                                                                   \
    KYREventMap::Observer(key, &adapter<KYRMapOwner, &KYRMapOwner::member>),
#define KYR_MESSAGE(key, match, member) KYREventMap::Message<KYRMapOwner, &KYRMapOwner::member>(key, match),
#define KYR_MESSAGE_DATA(key, match, adapter, member)                                                        \
    KYREventMap::MessageData(key, match, &adapter<KYRMapOwner, &KYRMapOwner::member>),
// Interface must be the very type the member takes. The thunk turns the IUnknown* into the
// parameter type with reinterpret_cast, so a different interface would compile and then be called
// through the wrong pointer.
#define KYR_MESSAGE_INTERFACE(key, match, Interface, member)                                                 \
    KYREventMap::MessageInterface<KYRMapOwner, &KYRMapOwner::member>(key, match, KYR::IidOf<Interface>()),

// The records of a table image; the macros above call them.
namespace KYREventMap {

// The first record of each table describes the table, not an event. It starts as unresolved, as
// the entries hold key getters and not yet keys.
constexpr KYREventEntry Header() {
    KYREventEntry entry{};
    entry.kind = KYREntryHeader;
    entry.flags = KYRTableUnresolved;
    return entry;
}

constexpr KYREventEntry End() {
    return KYREventEntry{};
}

// Fills only what keyed entries share. The caller must still set the dispatcher and the handler or
// adapter that belongs to it; keyEnd is null except for ranges.
constexpr KYREventEntry Keyed(BYTE kind, USHORT match, KYRKeyGetter key, KYRKeyGetter keyEnd) {
    KYREventEntry entry{};
    entry.kind = kind;
    entry.match = match;
    entry.keyGetter = key;
    entry.keyEndGetter = keyEnd;
    return entry;
}

// Dispatcher and thunk are a pair and must be changed together. A single command arrives here with
// KYRMatchOne and a null keyEnd, a range with KYRMatchRange and both getters.
template <class Owner, auto Member>
constexpr KYREventEntry CommandEntry(USHORT match, KYRKeyGetter key, KYRKeyGetter keyEnd) {
    KYREventEntry entry = Keyed(KYREntryCommand, match, key, keyEnd);
    entry.dispatcher.command = &KYRDispatchCommand;
    entry.handler.command = &KYRCommandThunk<Owner, Member>;
    return entry;
}

template <class Owner, auto Member> constexpr KYREventEntry Command(KYRKeyGetter key) {
    return CommandEntry<Owner, Member>(KYRMatchOne, key, nullptr);
}

template <class Owner, auto Member>
constexpr KYREventEntry CommandRange(KYRKeyGetter first, KYRKeyGetter end) {
    return CommandEntry<Owner, Member>(KYRMatchRange, first, end);
}

// The thunk hands the state pointer on by reference, so the member must take IKYRCommandState*&
// and can change the pointer its caller sees.
template <class Owner, auto Member>
constexpr KYREventEntry StateEntry(USHORT match, KYRKeyGetter key, KYRKeyGetter keyEnd) {
    KYREventEntry entry = Keyed(KYREntryState, match, key, keyEnd);
    entry.dispatcher.state = &KYRDispatchCommandState;
    entry.handler.state = &KYRStateThunk<Owner, Member>;
    return entry;
}

template <class Owner, auto Member> constexpr KYREventEntry State(KYRKeyGetter key) {
    return StateEntry<Owner, Member>(KYRMatchOne, key, nullptr);
}

template <class Owner, auto Member> constexpr KYREventEntry StateRange(KYRKeyGetter first, KYRKeyGetter end) {
    return StateEntry<Owner, Member>(KYRMatchRange, first, end);
}

// The kind given in the map goes into the same field as KYREntryCommand and the other fixed kinds,
// so it must not equal one of them. It is a BYTE while ExecuteEx takes a LONG: 0x100 would be
// stored as 0.
template <class Owner, auto Member> constexpr KYREventEntry CommandEx(BYTE kind, KYRKeyGetter key) {
    KYREventEntry entry = Keyed(kind, KYRMatchOne, key, nullptr);
    entry.dispatcher.extended = &KYRDispatchCommandEx;
    entry.handler.extended = &KYRCommandExThunk<Owner, Member>;
    return entry;
}

// No owner parameter is needed, since the adapter is already bound to owner and member. Match is
// 0, as an observer entry has no match value to give.
constexpr KYREventEntry Observer(KYRKeyGetter key, KYRAdapter adapter) {
    KYREventEntry entry = Keyed(KYREntryObserver, 0, key, nullptr);
    entry.dispatcher.observer = &KYRDispatchObserverEvent;
    entry.adapter = adapter;
    return entry;
}

// The member's answer passes through the thunk: 0 means handled. A void member therefore counts as
// handled, while a bool member returning true yields 1, not handled.
template <class Owner, auto Member> constexpr KYREventEntry Message(KYRKeyGetter key, USHORT match) {
    KYREventEntry entry = Keyed(KYREntryMessage, match, key, nullptr);
    entry.dispatcher.message = &KYRDispatchMessage;
    entry.handler.message = &KYRMessageThunk<Owner, Member>;
    return entry;
}

template <class Owner, auto Member>
constexpr KYREventEntry MessageInterface(KYRKeyGetter key, USHORT match, const IID& iid) {
    KYREventEntry entry = Keyed(KYREntryMessage, match, key, nullptr);
    // Only the address is kept, so the IID must have static storage.
    entry.messageIid = &iid;
    entry.dispatcher.message = &KYRDispatchMessageInterface;
    entry.handler.withInterface = &KYRInterfaceThunk<Owner, Member>;
    return entry;
}

// Most reading adapters answer 1 when the message carries no data, which leaves it unhandled;
// KYRAdaptNone and KYRAdaptData call the member even then, the latter with null.
constexpr KYREventEntry MessageData(KYRKeyGetter key, USHORT match, KYRAdapter adapter) {
    KYREventEntry entry = Keyed(KYREntryMessage, match, key, nullptr);
    entry.dispatcher.message = &KYRDispatchMessageData;
    entry.adapter = adapter;
    return entry;
}

} // namespace KYREventMap
