// Small COM objects of the framework tests: a message, a state sink and an event source that record
// what is done with them.
#pragma once

#include "framework/interfaces/KyrCommands.h"
#include "framework/interfaces/KyrEvents.h"
#include "framework/interfaces/KyrMessages.h"

#include <vector>

// A message with an id, flags and payload; lives on the stack, reference counting only counts.
class TestMessage : public IKYRMessage {
public:
    // With the defaults an id alone is enough; flags then read 0 and data reads null.
    TestMessage(ULONG id, ULONG flags = 0, const void* data = nullptr)
        : id_(id), flags_(flags), data_(data) {}

    // Starts at 1 for the test's own reference. It is public so that a test can compare it before
    // and after a call and find a reference that was not given back.
    LONG references = 1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == KYR::IidOf<IKYRMessage>()) {
            *object = static_cast<IKYRMessage*>(this);
            // A successful query hands out a counted reference, as COM requires, so the caller's
            // Release brings the count back to where it was.
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    // Reaching 0 destroys nothing, because the object belongs to the scope that declared it.
    ULONG STDMETHODCALLTYPE Release() override { return --references; }

    HRESULT STDMETHODCALLTYPE GetId(ULONG* id) override {
        *id = id_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetFlags(ULONG* flags) override {
        *flags = flags_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetData(const void** data) override {
        *data = data_;
        return S_OK;
    }
    // This message carries no values, so every index is refused, with 0 stored for callers that
    // ignore the result.
    HRESULT STDMETHODCALLTYPE GetValue(ULONG, LONG_PTR* value) override {
        *value = 0;
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE GetPoint(POINT* point) override {
        *point = {};
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSender(const void* sender) override {
        sender_ = sender;
        return S_OK;
    }
    // Without a stamp the answer is false even for a null sender, the same rule the framework's
    // own message is tested for.
    HRESULT STDMETHODCALLTYPE IsFromSender(const void* sender, VARIANT_BOOL* result) override {
        *result = sender_ && sender == sender_ ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }

private:
    ULONG id_;
    ULONG flags_;
    // Not copied or freed here: whoever creates the message keeps the payload alive.
    const void* data_;
    const void* sender_ = nullptr;
};

// Records every state it is given.
class TestStateSink : public IKYRCommandState {
public:
    std::vector<VARIANT_BOOL> states;

    // Refuses every interface, IUnknown included, so code under test has to work with the pointer
    // it was given.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Fixed counts: the object never reports 0 and its lifetime stays with the test.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE SetState(VARIANT_BOOL enabled) override {
        states.push_back(enabled);
        return S_OK;
    }
};

// Records every registration it is asked for.
class TestObservable : public IKYRObservable {
public:
    struct Registration {
        IObserver* observer;
        ULONG key;
        LONG reserved;
    };
    std::vector<Registration> registrations;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // Succeeds without notifying anyone; the recorded observers are never called from here.
    HRESULT STDMETHODCALLTYPE Fire(ULONG, const void*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE AttachObserver(IObserver*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RemoveObserver(IObserver*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE AddObserver(IObserver* observer, ULONG key, LONG reserved) override {
        // Repeated registrations are all kept, so asking twice for the same observer and key
        // leaves two entries for a test to find.
        registrations.push_back({observer, key, reserved});
        return S_OK;
    }
};
