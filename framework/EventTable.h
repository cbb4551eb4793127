// Event maps: the per-class tables through which a handler object answers host commands, command-state
// queries, observed events and framework messages.
//
// A table is a writable static array: a header, the entries in the order the class declares them (the
// first matching entry wins) and an end marker. Keys start out as key getters; the first search or walk
// of the table resolves them once into plain ids. Each entry calls its handler through a small per-entry
// thunk that casts the owner object back to the class that declared the table, so a handler may be any
// member of that class, inherited ones included. EventMap.h declares tables in a few readable lines.
#pragma once

#include "framework/MessageIds.h"
#include "framework/interfaces/KyrCommands.h"
#include "framework/interfaces/KyrEvents.h"
#include "framework/interfaces/KyrMessages.h"

class KYREventHandlerBase;
struct KYREventEntry;

// Entry kinds.
enum : BYTE {
    KYREntryEnd = 0,
    KYREntryHeader = 1,
    KYREntryCommand = 2,
    KYREntryState = 3,
    KYREntryObserver = 4,
    KYREntryMessage = 5,
    // Extended command entries, reached only through ExecuteCommandEx with their kind.
    KYREntryCommandEx = 6,
    KYREntryCommandEx2 = 7,
};

// Header flag: the keys of the table are not resolved yet.
inline constexpr BYTE KYRTableUnresolved = 0x02;

// The match field of command entries; message entries keep the low half of their id mask there.
enum : USHORT { KYRMatchOne = 0, KYRMatchRange = 1 };

// Per-entry thunks of the handler members, by the form of the member.
using KYRCommandMember = void (*)(void* owner);
using KYRStateMember = void (*)(void* owner, IKYRCommandState*& state);
using KYRMessageMember = LONG (*)(void* owner, IKYRMessage* message);
using KYRCommandExMember = LONG (*)(void* owner, KYRId id, LONG_PTR a, LONG_PTR b);
using KYRInterfaceMember = LONG (*)(void* owner, IUnknown* object);
union KYRMember {
    KYRCommandMember command;
    KYRStateMember state;
    KYRMessageMember message;
    KYRCommandExMember extended;
    KYRInterfaceMember withInterface;
};

// Per-entry adapter of observer and message-data entries: reads the record and calls the member with
// its values; answers the member's result (0 for members without one).
using KYRAdapter = LONG (*)(const void* data, void* owner);

// The dispatcher of an entry, by kind.
union KYRDispatcher {
    void (*command)(KYRId id, void* owner, const KYREventEntry& entry);
    void (*state)(KYRId id, IKYRCommandState* state, void* owner, const KYREventEntry& entry);
    LONG (*extended)(KYRId id, LONG_PTR a, LONG_PTR b, void* owner, const KYREventEntry& entry);
    void (*observer)(IUnknown* source, const void* data, void* owner, const KYREventEntry& entry);
    LONG (*message)(IKYRMessage* message, void* owner, const KYREventEntry& entry);
};

struct KYREventEntry {
    BYTE kind;
    BYTE flags;   // header only
    USHORT match; // command kinds: KYRMatchOne or KYRMatchRange; message entries: the mask's low half
    ULONG key;    // valid once the table is resolved
    ULONG keyEnd; // end of a command range (excluded), once resolved
    KYRKeyGetter keyGetter;
    KYRKeyGetter keyEndGetter;
    const IID* messageIid; // message entries served by interface: the interface asked of the message
    KYRDispatcher dispatcher;
    KYRAdapter adapter;
    KYRMember handler;
};

// Search criteria.
class EventTrigger {
public:
    virtual BYTE Kind() const = 0;
    virtual bool Matches(const KYREventEntry& entry) const = 0;

protected:
    ~EventTrigger() = default;
};

class CommandTrigger final : public EventTrigger {
public:
    CommandTrigger(KYRId id, BYTE kind) : id_(id), kind_(kind) {}
    BYTE Kind() const override { return kind_; }
    bool Matches(const KYREventEntry& entry) const override;

private:
    KYRId id_;
    BYTE kind_;
};

class ObserverEventTrigger final : public EventTrigger {
public:
    explicit ObserverEventTrigger(ULONG key) : key_(key) {}
    BYTE Kind() const override { return KYREntryObserver; }
    bool Matches(const KYREventEntry& entry) const override { return entry.key == key_; }

private:
    ULONG key_;
};

// Matches under the entry's mask (0xFFFF0000 | match); the flags take no part.
class MsgEventTrigger final : public EventTrigger {
public:
    MsgEventTrigger(KYRId id, ULONG flags) : id_(id), flags_(flags) {}
    BYTE Kind() const override { return KYREntryMessage; }
    bool Matches(const KYREventEntry& entry) const override;
    ULONG Flags() const { return flags_; }

private:
    KYRId id_;
    ULONG flags_;
};

// Applied to every record of a table, the header included.
class TableEntryAction {
public:
    virtual void operator()(const KYREventEntry& entry) = 0;

protected:
    ~TableEntryAction() = default;
};

// Registers the observer with the source once for every observer entry, in table order.
class RegisterAction final : public TableEntryAction {
public:
    RegisterAction(IKYRObservable* source, IObserver* observer) : source_(source), observer_(observer) {}
    void operator()(const KYREventEntry& entry) override;

private:
    IKYRObservable* source_;
    IObserver* observer_;
};

struct KYREventTable {
    // Table operations.
    static const KYREventEntry* FindEntry(KYREventEntry* table, const EventTrigger& trigger);
    static void ForEachEntry(KYREventEntry* table, TableEntryAction& action);
    static void ResolveEntry(KYREventEntry& entry);
    // Moves every key of one family, range ends included, into another.
    static void RebaseFamily(KYREventEntry* table, USHORT oldFamily, USHORT newFamily);

    // Handler operations, on the owner's table as the handler's FindEntry reports it.
    // 0 when a command entry handled the id, 1 when there is none.
    static HRESULT ExecuteCommand(KYREventHandlerBase& handler, KYRId id);
    // 0 when a state entry set the state or a command entry made it enabled; 1 when neither exists.
    static HRESULT QueryCommandState(KYREventHandlerBase& handler, KYRId id, IKYRCommandState* state);
    // The member's result; 1 when there is no entry of that command kind.
    static HRESULT ExecuteCommandEx(KYREventHandlerBase& handler, LONG kind, KYRId id, LONG_PTR a,
                                    LONG_PTR b);
    // 1 when a message entry handled the message (its member answered 0), else 0.
    static LONG DispatchMessage(KYREventHandlerBase& handler, IKYRMessage* message);
    static HRESULT NotifyObserver(KYREventHandlerBase& handler, IUnknown* source, ULONG key,
                                  const void* data);
    static HRESULT RegisterObservers(KYREventHandlerBase& handler, IKYRObservable* source,
                                     IObserver* observer);
    // Delivers the message stored in the container under the key, through the handler's own
    // DispatchMessage when throughVirtual is set; 1 when there was no object under the key, else 0.
    static LONG DeliverStoredMessage(KYREventHandlerBase& handler, IKYRObjectContainer* container, KYRId key,
                                     bool throughVirtual);
    // The same for every stored object of the family.
    static void DeliverStoredMessages(KYREventHandlerBase& handler, IKYRObjectContainer* container,
                                      const GUID& family, bool throughVirtual);
};

// Walks the entries of one kind, in table order.
class KYREntryIterator {
public:
    KYREntryIterator(KYREventEntry* table, BYTE kind);
    bool IsValid() const { return current_->kind != KYREntryEnd; }
    const KYREventEntry& operator*() const { return *current_; }
    KYREntryIterator& operator++();

private:
    void SkipOtherKinds();

    const KYREventEntry* current_;
    BYTE kind_;
};

// Dispatchers.
void KYRDispatchCommand(KYRId id, void* owner, const KYREventEntry& entry);
void KYRDispatchCommandState(KYRId id, IKYRCommandState* state, void* owner, const KYREventEntry& entry);
LONG KYRDispatchCommandEx(KYRId id, LONG_PTR a, LONG_PTR b, void* owner, const KYREventEntry& entry);
void KYRDispatchObserverEvent(IUnknown* source, const void* data, void* owner, const KYREventEntry& entry);
LONG KYRDispatchMessage(IKYRMessage* message, void* owner, const KYREventEntry& entry);
LONG KYRDispatchMessageData(IKYRMessage* message, void* owner, const KYREventEntry& entry);
// Asks the message for the entry's interface and calls the member with it; a message that does not answer
// it is not handled (1), so that it travels on.
LONG KYRDispatchMessageInterface(IKYRMessage* message, void* owner, const KYREventEntry& entry);
