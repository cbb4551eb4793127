/*
 * Links message handlers into a tree and passes messages down it, stopping at the first child that
 * answers nonzero. Adding and removing are done on the parent, which calls SetParent on the child
 * so that both ends of the link change; AttachTo and LeaveParent start the same steps from the
 * child's side. The root is read once, when a child joins, so a tree is built from its root
 * downwards.
 */
#include "framework/KYRMessageHandler.h"

KYRMessageHandler::KYRMessageHandler() {
    SetTarget(Self(), false);
}

KYRMessageHandler::~KYRMessageHandler() {
    LeaveParent();
    ReleaseAllHandlers();
    KYRMessageSender::Disconnect();
}

HRESULT STDMETHODCALLTYPE KYRMessageHandler::HandleMessage(IKYRMessage* message) {
    // A child may leave the tree while it handles the message: offer it to the children as they were.
    InterfaceArray<IMessageHandler> children(handlers_);
    // The copy holds its own reference on each child, so one that an earlier child removed is
    // still alive, and still asked, when its turn comes.
    for (unsigned long i = 0; i < children.GetCount(); ++i) {
        if (children.GetAt(i)->HandleMessage(message) != 0)
            return 1;
    }
    return 0;
}

HRESULT STDMETHODCALLTYPE KYRMessageHandler::AddHandler(IMessageHandler* child) {
    if (!child)
        return E_POINTER;
    // The place first: a list that cannot grow leaves the child as it was.
    try {
        handlers_.InsertAt(handlers_.GetCount(), child);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    // InsertAt stored only the bare pointer; this is the reference that the list owns.
    child->AddRef();
    child->SetParent(this);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE KYRMessageHandler::RemoveHandler(IMessageHandler* child) {
    if (!child)
        return S_FALSE;
    // Done while the list still holds its reference, since RemoveAt may drop the last one and
    // destroy the child.
    child->SetParent(nullptr);
    long index = handlers_.IndexOf(child);
    if (index < 0)
        return E_FAIL;
    handlers_.RemoveAt(static_cast<unsigned long>(index));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE KYRMessageHandler::SetParent(IMessageHandler* parent) {
    parent_ = parent;
    if (!parent) {
        SetTarget(Self(), false);
        return S_OK;
    }
    IMessageHandler* root = nullptr;
    parent->GetSender(&root);
    // The flag tells whether the root lies above the parent. With A over B over C, B gets A and
    // false, and C gets A and true.
    SetTarget(root, root != parent);
    if (root)
        root->Release();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE KYRMessageHandler::GetSender(IMessageHandler** sender) {
    if (!sender)
        return E_POINTER;
    *sender = Target();
    if (*sender)
        (*sender)->AddRef();
    return S_OK;
}

bool KYRMessageHandler::Accepts(IKYRMessage* message) {
    return !RefusesReturnOf(message);
}

void KYRMessageHandler::AttachTo(IUnknown* object) {
    if (!object) {
        SetTarget(Self(), false);
        parent_ = nullptr;
        return;
    }
    IMessageHandler* parent = nullptr;
    object->QueryInterface(KYR::IidOf<IMessageHandler>(), reinterpret_cast<void**>(&parent));
    if (parent) {
        // parent_ is not set here: a KYRMessageHandler parent does it by calling SetParent back on
        // this handler.
        parent->AddHandler(this);
        parent->Release();
    }
}

void KYRMessageHandler::LeaveParent() {
    // The parent may hold the last reference on this handler: nothing of it is touched after the call.
    IMessageHandler* parent = parent_;
    // Cleared first, so a second LeaveParent does nothing.
    parent_ = nullptr;
    if (parent)
        parent->RemoveHandler(this);
}

void KYRMessageHandler::ReleaseAllHandlers() {
    // The children forget this parent while the list still holds them; only then is the list
    // emptied.
    for (unsigned long i = 0; i < handlers_.GetCount(); ++i)
        handlers_.GetAt(i)->SetParent(nullptr);
    handlers_.Truncate(0);
}

void KYRMessageHandler::Disconnect() {
    LeaveParent();
    ReleaseAllHandlers();
    KYRMessageSender::Disconnect();
}
