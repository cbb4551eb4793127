#include "host/kyr/Framework.h"
#include "framework/interfaces/KyrFamilies.h"
#include "framework/interfaces/KyrServices.h"
#include "host/kyr/HostState.h"
#include "host/kyr/MessageService.h"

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
        *object = static_cast<EventServicePart*>(this);
    else if (iid == KYR::IidOf<IKYRMessageDispatcher>())
        *object = static_cast<IKYRMessageDispatcher*>(this);
    else if (iid == KYR::IidOf<IKYRObservable>())
        *object = static_cast<ObservablePart*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

// The framework lives for the whole process; counting only keeps COM's bookkeeping honest.
ULONG STDMETHODCALLTYPE Framework::AddRef() {
    return InterlockedIncrement(&references_);
}
ULONG STDMETHODCALLTYPE Framework::Release() {
    return InterlockedDecrement(&references_);
}

IUnknown* Framework::ServiceFor(ULONG key) {
    if (key == KYR::MessageServiceKey)
        return &MessageService::Instance();
    USHORT hostState = 0;
    GetFamily(KYRHostStateGUID, &hostState);
    if (key == ULONG(hostState) << 16)
        return &HostState::Instance();
    return nullptr;
}

HRESULT STDMETHODCALLTYPE Framework::GetService(ULONG key, REFIID iid, void** service) {
    if (!service)
        return E_POINTER;
    *service = nullptr;
    IUnknown* found = ServiceFor(key);
    return found ? found->QueryInterface(iid, service) : E_NOINTERFACE;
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

HRESULT Framework::RemoveFromAllSources(IObserver* observer) {
    ObserverList::RemoveEverywhere(observer);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Framework::Fire(ULONG key, const void* data) {
    observers_.Fire(static_cast<ObservablePart*>(this), key, data);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Framework::AttachObserver(IObserver* observer) {
    return observer ? observer->Subscribe(static_cast<ObservablePart*>(this)) : E_POINTER;
}

HRESULT Framework::RemoveFromThisSource(IObserver* observer) {
    observers_.Remove(observer);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Framework::AddObserver(IObserver* observer, ULONG key, LONG) {
    if (!observer)
        return E_POINTER;
    observers_.Add(observer, key);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Framework::Dispatch(IKYRMessage* message, IMessageHandler* target) {
    if (!message)
        return E_POINTER;
    return target ? target->HandleMessage(message) : 0;
}

} // namespace Kyr
