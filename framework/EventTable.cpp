/*
 * Searches and walks the event tables and carries commands, state queries, messages and observed
 * events to the member of the matching entry. A handler operation builds a trigger, asks the
 * handler's FindEntry for an entry and its owner object, and calls the entry's dispatcher, which
 * reshapes the arguments for the entry's thunk or adapter. Searches, walks and rebasing resolve
 * the table first, because its keys are not valid before that. Tables are changed in place, so
 * resolved or rebased keys hold for every user of the same table.
 */
#include "framework/EventTable.h"
#include "framework/EventHandlerBase.h"

namespace {

bool IsCommandKind(BYTE kind) {
    return kind == KYREntryCommand || kind == KYREntryState || kind == KYREntryCommandEx ||
           kind == KYREntryCommandEx2;
}

// The kind is tested first because message entries keep mask bits in match: a mask half of 1 would
// otherwise pass for a range.
bool IsRange(const KYREventEntry& entry) {
    return IsCommandKind(entry.kind) && entry.match == KYRMatchRange;
}

ULONG KeyOf(KYRKeyGetter getter) {
    KYRId id;
    return *getter(&id);
}

// The flag is read from the first record, so table must point at the header. It is cleared after
// the loop, and later calls return at once.
void ResolveTable(KYREventEntry* table) {
    if (!(table->flags & KYRTableUnresolved))
        return;
    for (KYREventEntry* entry = table; entry->kind != KYREntryEnd; ++entry)
        KYREventTable::ResolveEntry(*entry);
    table->flags &= ~KYRTableUnresolved;
}

ULONG Rebased(ULONG key, USHORT oldFamily, USHORT newFamily) {
    KYRId id(key);
    return id.Family() == oldFamily ? KYRId(newFamily, id.Number()) : id;
}

void Deliver(KYREventHandlerBase& handler, IUnknown* object, bool throughVirtual) {
    IKYRMessage* message = nullptr;
    object->QueryInterface(KYR::IidOf<IKYRMessage>(), reinterpret_cast<void**>(&message));
    if (!message)
        return;
    if (throughVirtual)
        handler.DispatchMessage(message);
    else
        KYREventTable::DispatchMessage(handler, message);
    message->Release();
}

} // namespace

bool CommandTrigger::Matches(const KYREventEntry& entry) const {
    switch (entry.match) {
    case KYRMatchOne:
        return entry.key == id_;
    case KYRMatchRange:
        // Half-open: with key 10 and keyEnd 20, ids 10 to 19 match and 20 does not.
        return entry.key <= id_ && id_ < entry.keyEnd;
    default:
        return false;
    }
}

// The high half of the id always counts, and match chooses the low bits that do. With match
// 0xFF00, id 0x80011234 and key 0x80011200 both reduce to 0x80011200 and match.
bool MsgEventTrigger::Matches(const KYREventEntry& entry) const {
    ULONG mask = 0xFFFF0000 | entry.match;
    return (id_ & mask) == (entry.key & mask);
}

void RegisterAction::operator()(const KYREventEntry& entry) {
    if (entry.kind == KYREntryObserver && source_)
        source_->AddObserver(observer_, entry.key, 0);
}

void KYREventTable::ResolveEntry(KYREventEntry& entry) {
    if (IsCommandKind(entry.kind)) {
        entry.key = KeyOf(entry.keyGetter);
        if (entry.match == KYRMatchRange)
            entry.keyEnd = KeyOf(entry.keyEndGetter);
    } else if (entry.kind == KYREntryObserver || entry.kind == KYREntryMessage) {
        entry.key = KeyOf(entry.keyGetter);
    }
}

const KYREventEntry* KYREventTable::FindEntry(KYREventEntry* table, const EventTrigger& trigger) {
    ResolveTable(table);
    BYTE kind = trigger.Kind();
    for (const KYREventEntry* entry = table; entry->kind != KYREntryEnd; ++entry) {
        // The kind goes first, since the meaning of the match field that Matches may read depends
        // on it.
        if (entry->kind == kind && trigger.Matches(*entry))
            return entry;
    }
    return nullptr;
}

void KYREventTable::ForEachEntry(KYREventEntry* table, TableEntryAction& action) {
    ResolveTable(table);
    for (const KYREventEntry* entry = table; entry->kind != KYREntryEnd; ++entry)
        action(*entry);
}

void KYREventTable::RebaseFamily(KYREventEntry* table, USHORT oldFamily, USHORT newFamily) {
    // Without this, the next search would resolve the table and overwrite the moved keys with the
    // getters' values.
    ResolveTable(table);
    for (KYREventEntry* entry = table; entry->kind != KYREntryEnd; ++entry) {
        if (entry->kind == KYREntryHeader)
            continue;
        entry->key = Rebased(entry->key, oldFamily, newFamily);
        if (IsRange(*entry))
            entry->keyEnd = Rebased(entry->keyEnd, oldFamily, newFamily);
    }
}

HRESULT KYREventTable::ExecuteCommand(KYREventHandlerBase& handler, KYRId id) {
    void* owner = nullptr;
    const KYREventEntry* entry = handler.FindEntry(CommandTrigger(id, KYREntryCommand), &owner);
    if (!entry)
        return S_FALSE;
    entry->dispatcher.command(id, owner, *entry);
    return S_OK;
}

HRESULT KYREventTable::QueryCommandState(KYREventHandlerBase& handler, KYRId id, IKYRCommandState* state) {
    void* owner = nullptr;
    // State entries are searched first, so one decides even when a command entry for the same id
    // stands above it in the table.
    if (const KYREventEntry* entry = handler.FindEntry(CommandTrigger(id, KYREntryState), &owner)) {
        entry->dispatcher.state(id, state, owner, *entry);
        return S_OK;
    }
    if (handler.FindEntry(CommandTrigger(id, KYREntryCommand), &owner)) {
        // A command without a state entry is enabled.
        KYRSetCommandEnabled(state, true);
        return S_OK;
    }
    return S_FALSE;
}

HRESULT KYREventTable::ExecuteCommandEx(KYREventHandlerBase& handler, LONG kind, KYRId id, LONG_PTR a,
                                        LONG_PTR b) {
    // Only command entries execute; a kind of another entry form finds nothing.
    if (kind == KYREntryCommand)
        return ExecuteCommand(handler, id);
    // Checked at full width before the cast to BYTE, which would turn 0x106 into 6, a valid kind.
    if (kind != KYREntryCommandEx && kind != KYREntryCommandEx2)
        return S_FALSE;
    void* owner = nullptr;
    const KYREventEntry* entry = handler.FindEntry(CommandTrigger(id, static_cast<BYTE>(kind)), &owner);
    if (!entry)
        return S_FALSE;
    return entry->dispatcher.extended(id, a, b, owner, *entry);
}

LONG KYREventTable::DispatchMessage(KYREventHandlerBase& handler, IKYRMessage* message) {
    if (!message)
        return 0;
    ULONG id = 0, flags = 0;
    message->GetId(&id);
    message->GetFlags(&flags);
    // Set before the search and the call, so that code reached from either finds this message's
    // flags on the handler.
    handler.currentFlags = flags;
    void* owner = nullptr;
    const KYREventEntry* entry = handler.FindEntry(MsgEventTrigger(id, flags), &owner);
    // Members answer 0 for handled, this function 1. No second search follows when the member
    // declines, so later matching entries are not tried.
    return entry && entry->dispatcher.message(message, owner, *entry) == 0 ? 1 : 0;
}

HRESULT KYREventTable::NotifyObserver(KYREventHandlerBase& handler, IUnknown* source, ULONG key,
                                      const void* data) {
    void* owner = nullptr;
    if (const KYREventEntry* entry = handler.FindEntry(ObserverEventTrigger(key), &owner))
        entry->dispatcher.observer(source, data, owner, *entry);
    return S_OK;
}

HRESULT KYREventTable::RegisterObservers(KYREventHandlerBase& handler, IKYRObservable* source,
                                         IObserver* observer) {
    RegisterAction action(source, observer);
    handler.ForEachEntry(action);
    return S_OK;
}

LONG KYREventTable::DeliverStoredMessage(KYREventHandlerBase& handler, IKYRObjectContainer* container,
                                         KYRId key, bool throughVirtual) {
    IUnknown* object = nullptr;
    if (container)
        container->GetObject(key, &object);
    if (!object)
        return 1;
    // From here the answer is 0 even if the object is no message or no entry handles it: it only
    // reports that an object was stored.
    Deliver(handler, object, throughVirtual);
    object->Release();
    return 0;
}

void KYREventTable::DeliverStoredMessages(KYREventHandlerBase& handler, IKYRObjectContainer* container,
                                          const GUID& family, bool throughVirtual) {
    if (!container)
        return;
    IEnumUnknown* objects = nullptr;
    container->EnumObjects(KYRLookupFamily(family), &objects);
    if (!objects)
        return;
    IUnknown* object = nullptr;
    // Asking for one object at a time allows the null count argument. Resetting object after each
    // release keeps a released pointer from being taken for a new one.
    while (objects->Next(1, &object, nullptr) == S_OK && object) {
        Deliver(handler, object, throughVirtual);
        object->Release();
        object = nullptr;
    }
    objects->Release();
}

KYREntryIterator::KYREntryIterator(KYREventEntry* table, BYTE kind) : current_(table), kind_(kind) {
    ResolveTable(table);
    SkipOtherKinds();
}

// On the end marker this does nothing, so advancing a finished iterator never leaves the array.
KYREntryIterator& KYREntryIterator::operator++() {
    if (IsValid()) {
        ++current_;
        SkipOtherKinds();
    }
    return *this;
}

void KYREntryIterator::SkipOtherKinds() {
    while (current_->kind != KYREntryEnd && current_->kind != kind_)
        ++current_;
}

void KYRDispatchCommand(KYRId, void* owner, const KYREventEntry& entry) {
    entry.handler.command(owner);
}

void KYRDispatchCommandState(KYRId, IKYRCommandState* state, void* owner, const KYREventEntry& entry) {
    // The thunk gets a reference to this function's own parameter; if it replaces the pointer, the
    // caller's copy stays as it was.
    entry.handler.state(owner, state);
}

LONG KYRDispatchCommandEx(KYRId id, LONG_PTR a, LONG_PTR b, void* owner, const KYREventEntry& entry) {
    return entry.handler.extended(owner, id, a, b);
}

void KYRDispatchObserverEvent(IUnknown*, const void* data, void* owner, const KYREventEntry& entry) {
    entry.adapter(data, owner);
}

LONG KYRDispatchMessage(IKYRMessage* message, void* owner, const KYREventEntry& entry) {
    return entry.handler.message(owner, message);
}

LONG KYRDispatchMessageData(IKYRMessage* message, void* owner, const KYREventEntry& entry) {
    const void* data = nullptr;
    message->GetData(&data);
    return entry.adapter(data, owner);
}

// The pointer is typed IUnknown but holds the interface named by messageIid, so the thunk has to
// cast it to that type. The reference is released after the call; a member that keeps the object
// needs its own.
LONG KYRDispatchMessageInterface(IKYRMessage* message, void* owner, const KYREventEntry& entry) {
    IUnknown* object = nullptr;
    if (!entry.messageIid ||
        FAILED(message->QueryInterface(*entry.messageIid, reinterpret_cast<void**>(&object))) || !object)
        return 1;
    const LONG result = entry.handler.withInterface(owner, object);
    object->Release();
    return result;
}
