// The observers of one of the host's event sources (the document manager, a document), as
// IKYRObservable registers them: for every event of the source, or for one event key.
#pragma once

#include "framework/interfaces/KyrFramework.h"

#include <vector>

class ObserverList {
public:
    // An observer of every event has the key AllEvents.
    static constexpr ULONG AllEvents = 0xFFFFFFFF;
    struct Entry {
        IObserver* observer;
        ULONG key;
    };

    void Attach(IObserver* observer) { Add(observer, AllEvents); }
    void Add(IObserver* observer, ULONG key);
    // Takes the observer off for every key; false when it was not registered.
    bool Remove(IObserver* observer);
    // The observers of an event key, the observers of every event included, in registration order.
    std::vector<IObserver*> ObserversOf(ULONG key) const;
    bool Empty() const { return entries_.empty(); }

private:
    std::vector<Entry> entries_;
};
