// The part of a handler object that owns an event map.
#pragma once

#include "framework/EventTable.h"

class KYREventHandlerBase {
public:
    // Searches the owner's table and stores the owner object (the object whose members the entries
    // name) in *owner; null when the class has no table or no entry matches.
    virtual const KYREventEntry* FindEntry(const EventTrigger& trigger, void** owner);
    // Applies the action to every record of the owner's table.
    virtual void ForEachEntry(TableEntryAction& action);
    // Offers the message to the owner's message entries; 1 when handled.
    virtual LONG DispatchMessage(IKYRMessage* message);

    // An empty handler for events that need no reaction.
    void IgnoreEvent(bool) {}

    // The flags of the message that the table dispatch took up last.
    ULONG currentFlags = 0;

protected:
    KYREventHandlerBase() = default;
    KYREventHandlerBase(const KYREventHandlerBase&) = delete;
    KYREventHandlerBase& operator=(const KYREventHandlerBase&) = delete;
    ~KYREventHandlerBase() = default;
};

// Answers a state query: VARIANT_TRUE for a set flag, VARIANT_FALSE for a clear one.
void KYRSetCommandEnabled(IKYRCommandState* state, bool enabled);
