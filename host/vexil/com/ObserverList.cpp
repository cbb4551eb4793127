/*
 * Keeps pairs of observer and key in the order they were added, taking no reference on the
 * observers.
 */
#include "host/vexil/com/ObserverList.h"

#include <algorithm>

void ObserverList::Add(IObserver* observer, ULONG key) {
    if (!observer)
        return;
    // A repeated pair is ignored, but one observer may be listed under several keys.
    for (const Entry& entry : entries_)
        if (entry.observer == observer && entry.key == key)
            return;
    entries_.push_back({observer, key});
}

bool ObserverList::Remove(IObserver* observer) {
    return std::erase_if(entries_, [&](const Entry& entry) { return entry.observer == observer; }) > 0;
}

std::vector<IObserver*> ObserverList::ObserversOf(ULONG key) const {
    std::vector<IObserver*> observers;
    // An observer added for both key 3 and AllEvents is returned once for key 3.
    for (const Entry& entry : entries_)
        if ((entry.key == key || entry.key == AllEvents) &&
            std::find(observers.begin(), observers.end(), entry.observer) == observers.end())
            observers.push_back(entry.observer);
    return observers;
}
