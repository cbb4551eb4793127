/*
 * Maintains the handler tree and passes messages down it. A parent holds a counted reference on
 * each child, while the child keeps a plain pointer back. Joining also gives the child the
 * parent's current send target, and leaving makes it its own target again.
 */
#include "framework/MessageHandlerTree.h"

#include <algorithm>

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
    std::vector<IMessageHandler*> children = handlers_;
    // The references keep a child alive until its turn, even if an earlier one removes it.
    for (IMessageHandler* child : children)
        child->AddRef();
    HRESULT result = 0;
    for (IMessageHandler* child : children) {
        // The first nonzero answer ends the offering: if the second of three children handles the
        // message, the third never sees it.
        if (!result && child->HandleMessage(message) != 0)
            result = 1;
    }
    for (IMessageHandler* child : children)
        child->Release();
    return result;
}

HRESULT STDMETHODCALLTYPE KYRMessageHandler::AddHandler(IMessageHandler* child) {
    if (!child)
        return E_POINTER;
    child->AddRef();
    handlers_.push_back(child);
    child->SetParent(this);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE KYRMessageHandler::RemoveHandler(IMessageHandler* child) {
    if (!child)
        return S_FALSE;
    child->SetParent(nullptr);
    auto found = std::find(handlers_.begin(), handlers_.end(), child);
    if (found == handlers_.end())
        return E_FAIL;
    handlers_.erase(found);
    // Comes last because it may delete the child.
    child->Release();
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
    // No reference is held when the target is the parent itself, which already holds this child; a
    // counted pointer back would close a cycle. The target is taken once, so a later change of the
    // parent's target does not reach this handler.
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
        // AddHandler calls back into SetParent, which fills in parent_ and the target.
        parent->AddHandler(this);
        parent->Release();
    }
}

void KYRMessageHandler::LeaveParent() {
    // The parent may hold the last reference on this handler: nothing of it is touched after the call.
    IMessageHandler* parent = parent_;
    parent_ = nullptr;
    if (parent)
        parent->RemoveHandler(this);
}

void KYRMessageHandler::ReleaseAllHandlers() {
    std::vector<IMessageHandler*> children;
    // Empties the list first, so a child that calls RemoveHandler during the loops finds no entry
    // to release a second time.
    children.swap(handlers_);
    // Every child forgets its parent before any is released, so one deleted by its release does
    // not call back here.
    for (IMessageHandler* child : children)
        child->SetParent(nullptr);
    for (IMessageHandler* child : children)
        child->Release();
}

void KYRMessageHandler::Disconnect() {
    LeaveParent();
    ReleaseAllHandlers();
    KYRMessageSender::Disconnect();
}
