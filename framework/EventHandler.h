// The event-handler base of framework objects: IKYRCommandHandler, IObserver and IMessageHandler, each
// answered from the owner's event map.
//
// KYREventHandlerT<1> takes its observer off the event service when it is destroyed; KYREventHandlerT<0>
// (for a static object that unsubscribes itself) does not. The final class supplies IUnknown (a
// ZEL::ComObject) and answers the three interfaces through KYRHandlerInterfaces.
#pragma once

#include "framework/EventHandlerBase.h"
#include "framework/FrameworkAccess.h"
#include "framework/KYRMessageHandler.h"
#include "utility/InterfaceTable.h"

// Runs a COM operation's body; an exception leaving it becomes the given answer.
template <class Body> HRESULT KYRGuarded(HRESULT onError, Body body) noexcept {
    try {
        return body();
    } catch (...) {
        return onError;
    }
}

// The interfaces of a handler's parts: IKYRCommandHandler (also as IUnknown), IObserver, and
// IMessageHandler (also as ISimpleMessageHandler).
using KYRHandlerInterfaces =
    ZEL::InterfaceTable<ZEL::Interface<IKYRCommandHandler, IUnknown>, ZEL::Interface<IObserver>,
                        ZEL::Interface<IMessageHandler, ISimpleMessageHandler>>;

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
