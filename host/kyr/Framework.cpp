#include "host/kyr/Framework.h"

namespace Kyr {

namespace {
// Family numbers handed out by the message registry; the framework's own ids live above 0x8000.
constexpr USHORT FirstFamily = 0x0100;
} // namespace

Framework& Framework::Instance() {
    static Framework* framework = new Framework;
    return *framework;
}

HRESULT STDMETHODCALLTYPE Framework::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == KYR::IidOf<IKYRClassRegistry>())
        *object = static_cast<IKYRClassRegistry*>(this);
    else if (iid == KYR::IidOf<IKYRMessageRegistry>())
        *object = static_cast<IKYRMessageRegistry*>(this);
    else if (iid == KYR::IidOf<IKYREventService>())
        *object = static_cast<IKYREventService*>(this);
    else if (iid == KYR::IidOf<IKYRMessageDispatcher>())
        *object = static_cast<IKYRMessageDispatcher*>(this);
    else if (iid == KYR::IidOf<IKYRObservable>())
        *object = static_cast<IKYRObservable*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

// The framework lives for the whole process; counting only keeps COM's bookkeeping honest.
ULONG STDMETHODCALLTYPE Framework::AddRef() { return InterlockedIncrement(&references_); }
ULONG STDMETHODCALLTYPE Framework::Release() { return InterlockedDecrement(&references_); }

HRESULT STDMETHODCALLTYPE Framework::GetService(ULONG key, REFIID iid, void** service) {
    if (!service)
        return E_POINTER;
    *service = nullptr;
    auto found = services_.find(key);
    return found == services_.end() ? E_NOINTERFACE : found->second->QueryInterface(iid, service);
}

void Framework::RegisterService(ULONG key, IUnknown* service) {
    if (service)
        service->AddRef();
    IUnknown*& slot = services_[key];
    if (slot)
        slot->Release();
    slot = service;
    if (!service)
        services_.erase(key);
}

HRESULT STDMETHODCALLTYPE Framework::RegisterClassObject(IKYRClassObject* object) {
    if (!object)
        return E_POINTER;
    object->AddRef();
    classObjects_.push_back(object);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Framework::GetClassObjectCount(ULONG* count) {
    if (!count)
        return E_POINTER;
    *count = static_cast<ULONG>(classObjects_.size());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Framework::GetClassObjectAt(ULONG index, IKYRClassObject** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (index >= classObjects_.size())
        return E_INVALIDARG;
    *object = classObjects_[index];
    (*object)->AddRef();
    return S_OK;
}

void Framework::ReleaseClassObjects() {
    std::vector<IKYRClassObject*> objects;
    objects.swap(classObjects_);
    for (IKYRClassObject* object : objects)
        object->Release();
    std::map<ULONG, IUnknown*> services;
    services.swap(services_);
    for (auto& [key, service] : services)
        service->Release();
}

HRESULT STDMETHODCALLTYPE Framework::GetFamily(REFGUID family, USHORT* number) {
    if (!number)
        return E_POINTER;
    auto found = families_.find(family);
    if (found == families_.end())
        found = families_.emplace(family, static_cast<USHORT>(FirstFamily + families_.size())).first;
    *number = found->second;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Framework::GetIdText(LONG, ULONG, ZEL::IZELString** text) {
    if (text)
        *text = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE Framework::CreateTextValue(LONG, ZEL::IZELString*, IUnknown** value) {
    if (value)
        *value = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE Framework::RemoveObserver(IObserver*) { return S_OK; }
HRESULT STDMETHODCALLTYPE Framework::Fire(ULONG, void*) { return S_OK; }
HRESULT STDMETHODCALLTYPE Framework::AttachObserver(IObserver*) { return S_OK; }
HRESULT STDMETHODCALLTYPE Framework::AddObserver(IObserver*, ULONG, LONG) { return S_OK; }
HRESULT STDMETHODCALLTYPE Framework::Dispatch(IUnknown*, LONG_PTR) { return S_FALSE; }

} // namespace Kyr
