/*
 * Gives handler classes without an event map their defaults: no entry is found and none visited,
 * yet messages still pass through the table dispatch.
 */
#include "framework/EventHandlerBase.h"

const KYREventEntry* KYREventHandlerBase::FindEntry(const EventTrigger&, void** owner) {
    *owner = nullptr;
    return nullptr;
}

void KYREventHandlerBase::ForEachEntry(TableEntryAction&) {}

LONG KYREventHandlerBase::DispatchMessage(IKYRMessage* message) {
    return KYREventTable::DispatchMessage(*this, message);
}

void KYRSetCommandEnabled(IKYRCommandState* state, bool enabled) {
    if (state)
        state->SetState(enabled ? VARIANT_TRUE : VARIANT_FALSE);
}
