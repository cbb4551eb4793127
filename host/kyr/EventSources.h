// Every event source of the process, so that the event service can take an observer that goes away off
// all of them. Sources are known without a reference; a source revokes itself before it goes.
#pragma once

#include "framework/interfaces/KyrEvents.h"

namespace Kyr::EventSources {

void Register(IKYRObservable* source);
void Revoke(IKYRObservable* source);
// Calls RemoveObserver of every registered source.
void RemoveEverywhere(IObserver* observer);

} // namespace Kyr::EventSources
