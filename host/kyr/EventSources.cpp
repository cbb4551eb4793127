/*
 * Keeps one process-wide list of bare source pointers and walks it to take an observer off each of
 * them.
 */
#include "host/kyr/EventSources.h"

#include <algorithm>
#include <vector>

namespace Kyr::EventSources {

namespace {
std::vector<IKYRObservable*>& Sources() {
    // Never deleted, so sources can still revoke themselves during process exit.
    static std::vector<IKYRObservable*>* sources = new std::vector<IKYRObservable*>;
    return *sources;
}
} // namespace

void Register(IKYRObservable* source) {
    if (source && std::find(Sources().begin(), Sources().end(), source) == Sources().end())
        Sources().push_back(source);
}

void Revoke(IKYRObservable* source) {
    std::erase(Sources(), source);
}

void RemoveEverywhere(IObserver* observer) {
    // A copy, because RemoveObserver may register or revoke sources, which would invalidate
    // iterators into the live list.
    std::vector<IKYRObservable*> sources = Sources();
    for (IKYRObservable* source : sources)
        source->RemoveObserver(observer);
}

} // namespace Kyr::EventSources
