/*
 * Keeps pairs of observer and key, and lets observers change the list while they are being
 * notified.
 */
#include "host/kyr/ObserverList.h"

#include <algorithm>

namespace Kyr {

void ObserverList::Add(IObserver* observer, ULONG key) {
    Registration registration{observer, key};
    if (observer && !Contains(registration))
        registrations_.push_back(registration);
}

void ObserverList::Remove(IObserver* observer) {
    std::erase_if(registrations_, [observer](const Registration& r) { return r.observer == observer; });
}

void ObserverList::Fire(IUnknown* source, ULONG key, const void* data) {
    // Notify may add or remove registrations, which would invalidate iterators into the live
    // vector, so a copy is walked. If A's notification removes B, B is still in the copy but fails
    // the Contains check, and its pointer is not used.
    std::vector<Registration> snapshot;
    for (const Registration& registration : registrations_)
        if (registration.key == key)
            snapshot.push_back(registration);
    for (const Registration& registration : snapshot)
        if (Contains(registration))
            registration.observer->Notify(source, key, 0, data);
}

bool ObserverList::Contains(const Registration& registration) const {
    return std::find(registrations_.begin(), registrations_.end(), registration) != registrations_.end();
}

} // namespace Kyr
