/*
 * Passes the host's commands, state queries, subscriptions, notifications and messages from a
 * proxy to the event table of the plain handler behind it. The two sides point at each other:
 * cppHandler_ is a bare pointer, while proxy_ holds one reference. AttachProxy sets up both links
 * and the send target, and DetachProxy undoes them, so the two pointers change together.
 */
#include "framework/ProxyEventHandler.h"

HRESULT STDMETHODCALLTYPE KYRProxyEventHandlerBase::Execute(ULONG id) {
    return KYRGuarded(
        E_FAIL, [&] { return cppHandler_ ? KYREventTable::ExecuteCommand(*cppHandler_, id) : S_FALSE; });
}

HRESULT STDMETHODCALLTYPE KYRProxyEventHandlerBase::QueryState(ULONG id, IKYRCommandState* state) {
    return KYRGuarded(E_FAIL, [&] {
        return cppHandler_ ? KYREventTable::QueryCommandState(*cppHandler_, id, state) : S_FALSE;
    });
}

HRESULT STDMETHODCALLTYPE KYRProxyEventHandlerBase::ExecuteEx(ULONG id, LONG kind, LONG_PTR a, LONG_PTR b) {
    return KYRGuarded(E_FAIL, [&] {
        // ExecuteCommandEx takes kind before id, the reverse of this method's own order.
        return cppHandler_ ? KYREventTable::ExecuteCommandEx(*cppHandler_, kind, id, a, b) : S_FALSE;
    });
}

HRESULT STDMETHODCALLTYPE KYRProxyEventHandlerBase::Subscribe(IKYRObservable* source) {
    return KYRGuarded(E_FAIL, [&] {
        return cppHandler_ ? KYREventTable::RegisterObservers(*cppHandler_, source, this) : S_FALSE;
    });
}

HRESULT STDMETHODCALLTYPE KYRProxyEventHandlerBase::Notify(IUnknown* source, ULONG key, LONG_PTR,
                                                           const void* data) {
    return KYRGuarded(S_OK, [&] {
        if (cppHandler_)
            KYREventTable::NotifyObserver(*cppHandler_, source, key, data);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE KYRProxyEventHandlerBase::HandleMessage(IKYRMessage* message) {
    return KYRGuarded(0, [&]() -> HRESULT {
        if (!message || !Accepts(message))
            return 0;
        if (cppHandler_) {
            // This comes before both the event map and the base class, so a refused message does
            // not reach the children either.
            if (cppHandler_->RefusesReturnOf(message))
                return 0;
            if (KYREventTable::DispatchMessage(*cppHandler_, message))
                return 1;
        }
        return KYRMessageHandler::HandleMessage(message);
    });
}

KYRProxyEventHandler::KYRProxyEventHandler(IUnknown* parent) {
    AttachTo(parent);
}

KYRProxyEventHandler::~KYRProxyEventHandler() {
    if (KYRCppEventHandler* handler = CppHandler())
        if (handler->Proxy() == this)
            handler->DetachProxy();
    // An exception leaving a destructor would end the process, so it is swallowed here and the
    // parent and children are still let go.
    try {
        if (IKYREventService* events = KYRGetEventService())
            events->RemoveObserver(this);
    } catch (...) {
    }
    LeaveParent();
    ReleaseAllHandlers();
}

KYRCppEventHandler::KYRCppEventHandler() {
    AttachProxy(new KYRProxyEventHandler);
}

KYRCppEventHandler::~KYRCppEventHandler() {
    DetachProxy();
}

void KYRCppEventHandler::AttachProxy(KYRProxyEventHandler* proxy) {
    DetachProxy();
    static_cast<IObserver*>(proxy)->AddRef();
    proxy_ = proxy;
    proxy->cppHandler_ = this;
    // Send in the name of the proxy's sender; the proxy itself is held already through proxy_.
    IMessageHandler* target = nullptr;
    // GetSender hands out a reference that is released below, after SetTarget has had the chance
    // to take its own.
    proxy->GetSender(&target);
    SetTarget(target, target && target != static_cast<IMessageHandler*>(proxy));
    if (target)
        target->Release();
}

void KYRCppEventHandler::DetachProxy() {
    KYRProxyEventHandlerBase* proxy = proxy_;
    if (!proxy)
        return;
    // Both links are cut before the Release below, which may destroy the proxy: its destructor
    // then finds no handler and does not come back here.
    proxy->cppHandler_ = nullptr;
    proxy_ = nullptr;
    // Sends no longer go to a proxy that may be gone.
    SetTarget(nullptr, false);
    static_cast<IObserver*>(proxy)->Release();
}
