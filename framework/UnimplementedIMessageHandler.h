// An IMessageHandler whose every operation answers E_NOTIMPL.
#pragma once

#include "framework/interfaces/KyrMessages.h"

// Lets a derived class override just the message operations it supports, while the IUnknown
// methods are left for it to supply; the protected destructor keeps outside code from deleting
// through this type.
class UnimplementedIMessageHandler : public IMessageHandler {
public:
    HRESULT STDMETHODCALLTYPE HandleMessage(IKYRMessage*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AddHandler(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveHandler(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetParent(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSender(IMessageHandler**) override { return E_NOTIMPL; }

protected:
    ~UnimplementedIMessageHandler() = default;
};
