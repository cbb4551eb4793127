// An observer that records the events it is notified of.
#pragma once

#include "framework/interfaces/KyrEvents.h"

#include <functional>
#include <vector>

// Appends every notification to a list, then lets an optional callback act while the notifying
// call is still running, so that a test can change registrations in the middle of it. Sources
// offered for subscription are only noted. The reference counts are constants, so the test must
// keep the observer alive for as long as a source can reach it.
class TestObserver : public IObserver {
public:
    struct Event {
        IUnknown* source;
        ULONG key;
        const void* data;
    };
    std::vector<Event> events;
    std::vector<IKYRObservable*> subscriptions;
    // Runs after each notification is recorded.
    std::function<void(const Event&)> onNotify;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Subscribe(IKYRObservable* source) override {
        subscriptions.push_back(source);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Notify(IUnknown* source, ULONG key, LONG_PTR, const void* data) override {
        events.push_back({source, key, data});
        // The callback gets a reference into events, valid only until a nested notification makes
        // the vector grow.
        if (onNotify)
            onNotify(events.back());
        return S_OK;
    }

    std::vector<ULONG> Keys() const {
        std::vector<ULONG> keys;
        for (const Event& event : events)
            keys.push_back(event.key);
        return keys;
    }
};
