// The observers of one event source, by key, in registration order. A list holds no references: the
// event service takes an observer that goes away off every event source of the process.
#pragma once

#include "framework/interfaces/KyrEvents.h"

#include <vector>

namespace Kyr {

class ObserverList {
public:
    // Registers the observer for the key once.
    void Add(IObserver* observer, ULONG key);
    void Remove(IObserver* observer);
    // Notifies the observers of the key; one taken off the list by an earlier notification is skipped.
    void Fire(IUnknown* source, ULONG key, const void* data);

private:
    struct Registration {
        IObserver* observer;
        ULONG key;
        bool operator==(const Registration&) const = default;
    };

    bool Contains(const Registration& registration) const;

    std::vector<Registration> registrations_;
};

} // namespace Kyr
