// The event-handler base of framework objects: IKYRCommandHandler, IObserver and IMessageHandler, each
// answered from the owner's event map.
//
// KYREventHandlerT<1> takes its observer off the event service when it is destroyed; KYREventHandlerT<0>
// (for a static object that unsubscribes itself) does not. The final class supplies IUnknown and answers
// the three interfaces through KYRQueryHandlerInterface.
#pragma once

#include "framework/EventHandlerBase.h"
#include "framework/FrameworkAccess.h"
#include "framework/KYRMessageHandler.h"

// Runs a COM operation's body; an exception leaving it becomes the given answer.
template <class Body> HRESULT KYRGuarded(HRESULT onError, Body body) noexcept {
    try {
        return body();
    } catch (...) {
        return onError;
    }
}

// Answers IKYRCommandHandler (and IUnknown), IObserver, IMessageHandler and ISimpleMessageHandler from the
// parts of a handler object, with a reference; E_NOINTERFACE for every other id.
template <class Handler> HRESULT KYRQueryHandlerInterface(Handler* handler, REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == KYR::IidOf<IKYRCommandHandler>())
        *object = static_cast<IKYRCommandHandler*>(handler);
    else if (iid == KYR::IidOf<IObserver>())
        *object = static_cast<IObserver*>(handler);
    else if (iid == KYR::IidOf<IMessageHandler>() || iid == KYR::IidOf<ISimpleMessageHandler>())
        *object = static_cast<IMessageHandler*>(handler);
    else
        return E_NOINTERFACE;
    static_cast<IKYRCommandHandler*>(handler)->AddRef();
    return S_OK;
}

template <int N>
class KYREventHandlerT : public IKYRCommandHandler,
                         public IObserver,
                         public KYREventHandlerBase,
                         public KYRMessageHandler {
public:
    HRESULT STDMETHODCALLTYPE Execute(ULONG id) override {
        return KYRGuarded(E_FAIL, [&] { return KYREventTable::ExecuteCommand(*this, id); });
    }
    HRESULT STDMETHODCALLTYPE QueryState(ULONG id, IKYRCommandState* state) override {
        return KYRGuarded(E_FAIL, [&] { return KYREventTable::QueryCommandState(*this, id, state); });
    }
    HRESULT STDMETHODCALLTYPE ExecuteEx(ULONG id, LONG kind, LONG_PTR a, LONG_PTR b) override {
        return KYRGuarded(E_FAIL, [&] { return KYREventTable::ExecuteCommandEx(*this, kind, id, a, b); });
    }

    HRESULT STDMETHODCALLTYPE Subscribe(IKYRObservable* source) override {
        return KYRGuarded(E_FAIL, [&] { return KYREventTable::RegisterObservers(*this, source, this); });
    }
    HRESULT STDMETHODCALLTYPE Notify(IUnknown* source, ULONG key, LONG_PTR, const void* data) override {
        return KYRGuarded(S_OK, [&] { return KYREventTable::NotifyObserver(*this, source, key, data); });
    }

    // Refused messages go nowhere; the own table comes first, then the children.
    HRESULT STDMETHODCALLTYPE HandleMessage(IKYRMessage* message) override {
        return KYRGuarded(0, [&]() -> HRESULT {
            if (!message || !Accepts(message))
                return 0;
            if (KYREventTable::DispatchMessage(*this, message))
                return 1;
            return KYRMessageHandler::HandleMessage(message);
        });
    }

    // A message dispatched to the handler base takes the whole way of HandleMessage.
    LONG DispatchMessage(IKYRMessage* message) override { return HandleMessage(message); }

protected:
    KYREventHandlerT() = default;
    ~KYREventHandlerT() override {
        if constexpr (N == 1) {
            try {
                if (IKYREventService* events = KYRGetEventService())
                    events->RemoveObserver(this);
            } catch (...) {
            }
        }
    }
};
