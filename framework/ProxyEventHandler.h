// Event handlers for plain objects that the host must not reference count.
//
// A KYRCppEventHandler owns an event map like any handler, but the host holds its proxy: a separate,
// reference-counted KYRProxyEventHandler that carries the framework interfaces and forwards every call
// to the plain handler. When the plain handler goes first it cuts the link; the proxy then answers
// without effect: S_FALSE (not handled) to commands and state queries, S_FALSE to Subscribe, S_OK to
// Notify, and messages reach only the proxy's own children.
#pragma once

#include "framework/EventHandler.h"
#include "utility/ComObject.h"

class KYRCppEventHandler;

class KYRProxyEventHandlerBase : public IKYRCommandHandler, public IObserver, public KYRMessageHandler {
public:
    HRESULT STDMETHODCALLTYPE Execute(ULONG id) override;
    HRESULT STDMETHODCALLTYPE QueryState(ULONG id, IKYRCommandState* state) override;
    HRESULT STDMETHODCALLTYPE ExecuteEx(ULONG id, LONG kind, LONG_PTR a, LONG_PTR b) override;

    HRESULT STDMETHODCALLTYPE Subscribe(IKYRObservable* source) override;
    HRESULT STDMETHODCALLTYPE Notify(IUnknown* source, ULONG key, LONG_PTR reserved,
                                     const void* data) override;

    HRESULT STDMETHODCALLTYPE HandleMessage(IKYRMessage* message) override;

    // The plain handler; null once detached.
    KYRCppEventHandler* CppHandler() const { return cppHandler_; }

protected:
    KYRProxyEventHandlerBase() = default;
    ~KYRProxyEventHandlerBase() override = default;

private:
    friend class KYRCppEventHandler;
    KYRCppEventHandler* cppHandler_ = nullptr;
};

class KYRProxyEventHandler final
    : public ZEL::ComObject<ZEL::HeapLifetime<>, KYRHandlerInterfaces, KYRProxyEventHandlerBase> {
public:
    KYRProxyEventHandler() = default;
    // Joins the parent's handler tree when the parent answers IMessageHandler.
    explicit KYRProxyEventHandler(IUnknown* parent);

private:
    ~KYRProxyEventHandler() override;
};

class KYRCppEventHandler : public KYREventHandlerBase, public KYRMessageSender {
public:
    // Creates a proxy and attaches it.
    KYRCppEventHandler();
    ~KYRCppEventHandler() override;
    KYRCppEventHandler(const KYRCppEventHandler&) = delete;
    KYRCppEventHandler& operator=(const KYRCppEventHandler&) = delete;

    // Replaces the proxy: this handler then sends in the name of the new proxy's sender.
    void AttachProxy(KYRProxyEventHandler* proxy);
    void DetachProxy();

    // What the host is given: the proxy, through its IObserver (null once detached).
    IObserver* Proxy() const { return proxy_; }

private:
    // Held with one reference.
    KYRProxyEventHandlerBase* proxy_ = nullptr;
};
