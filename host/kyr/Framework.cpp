/*
 * Implements the process's single framework object, through which extensions find services,
 * register class objects, get message family numbers and exchange events. Service lookups try the
 * built-in services first and then those the host registered. The object is itself one of the
 * listed event sources, so taking an observer off all sources also clears it from the framework's
 * own list. Class objects and registered services are held by reference until ReleaseClassObjects,
 * while family numbers stay for the life of the process.
 */
#include "host/kyr/Framework.h"
#include "framework/OutValue.h"
#include "framework/interfaces/KyrServices.h"
#include "framework/interfaces/ZELString.h"
#include "host/kyr/DocumentClassSite.h"
#include "host/kyr/DocumentService.h"
#include "host/kyr/DocumentSite.h"
#include "host/kyr/EventSources.h"
#include "host/kyr/MessageFactory.h"
#include "host/kyr/MessageService.h"
#include "host/kyr/TextValue.h"
#include "host/vexil/com/Guarded.h"

#include <cstdio>

namespace Kyr {

namespace {
// Family numbers handed out by the message registry; the framework's own ids live above 0x8000.
constexpr USHORT FirstFamily = 0x0100;
} // namespace

Framework& Framework::Instance() {
    // Never deleted, so calls that arrive late in process exit still find it.
    static Framework* framework = new Framework;
    return *framework;
}

Framework::Framework() {
    // The cast picks the event source base, the same pointer that observers get from Fire and
    // AttachObserver.
    EventSources::Register(static_cast<ObservablePart*>(this));
}

IUnknown* Framework::OwnService(ULONG key) {
    switch (key) {
    case KYR::MessageServiceKey:
        return &MessageService::Instance();
    case KYR::MessageFactoryKey:
        return &MessageFactory::Instance();
    case KYR::DocumentBaseKey:
        return &DocumentSiteService::Instance();
    case KYR::DocumentClassSiteKey:
        return &DocClassSiteService::Instance();
    case KYR::DocumentServiceKey:
        return &DocumentService::Instance();
    default:
        return nullptr;
    }
}

HRESULT STDMETHODCALLTYPE Framework::GetService(ULONG key, REFIID iid, void** service) {
    if (!service)
        return E_POINTER;
    *service = nullptr;
    // Built-in keys win: a service registered under one of them is stored but never handed out.
    if (IUnknown* own = OwnService(key))
        return own->QueryInterface(iid, service);
    auto found = services_.find(key);
    return found == services_.end() ? E_NOINTERFACE : found->second->QueryInterface(iid, service);
}

// Registering under a used key replaces the service there; a null service removes the entry.
void Framework::RegisterService(ULONG key, IUnknown* service) {
    // Taken before the old service is released, so that registering the same object again cannot
    // drop its last reference in between.
    if (service)
        service->AddRef();
    // operator[] inserts a null slot for a new key, which is why slot is tested before the
    // release.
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
    return Guarded([&] {
        // Stored before the reference is taken: if push_back throws, no reference is left over.
        classObjects_.push_back(object);
        object->AddRef();
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE Framework::GetClassObjectCount(ULONG* count) {
    return HandOutValue(static_cast<ULONG>(classObjects_.size()), count);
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

// Each list is swapped into a local before anything is released. A Release that calls back into
// the framework then finds empty lists instead of one being walked.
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

// Numbers follow the order of first request: the first family gets 0x0100, the second 0x0101.
// Entries are never removed, so the map's size always gives the next number, and a known GUID gets
// its old one back.
HRESULT STDMETHODCALLTYPE Framework::GetFamily(REFGUID family, USHORT* number) {
    if (!number)
        return E_POINTER;
    *number = 0;
    return Guarded([&] {
        auto found = families_.find(family);
        if (found == families_.end())
            found = families_.emplace(family, static_cast<USHORT>(FirstFamily + families_.size())).first;
        *number = found->second;
        return S_OK;
    });
}

// The map is ordered by GUID, so finding a number means walking all of it; family is left
// untouched when the result is false.
bool Framework::FamilyGuid(USHORT number, GUID& family) const {
    for (const auto& [guid, assigned] : families_) {
        if (assigned == number) {
            family = guid;
            return true;
        }
    }
    return false;
}

// "{family GUID}:number" for an id of a family the registry gave out, else the id in hexadecimal.
HRESULT STDMETHODCALLTYPE Framework::GetIdText(LONG, ULONG id, ZEL::IZELString** text) {
    if (!text)
        return E_POINTER;
    *text = nullptr;
    wchar_t buffer[64] = {};
    GUID family;
    // The high word is the family and the low word the number within it: 0x01010005 is number 5 of
    // the second family and gives "{...}:5".
    if (FamilyGuid(static_cast<USHORT>(id >> 16), family)) {
        // The returned length counts the terminator: 39 for a GUID of 38 characters. Writing at
        // index 38 therefore overwrites the terminator, with 64 - 39 + 1 = 26 characters left.
        int length = StringFromGUID2(family, buffer, 40);
        swprintf(buffer + length - 1, 64 - length + 1, L":%u", id & 0xFFFF);
    } else {
        // An id such as 0x00000012 has the high word 0, which is never given out, and so becomes
        // "0x00000012".
        swprintf(buffer, 64, L"0x%08lX", id);
    }
    try {
        *text = ZEL::String(buffer).GetInterface();
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT STDMETHODCALLTYPE Framework::CreateTextValue(LONG, ZEL::IZELString* text, IUnknown** value) {
    if (!value)
        return E_POINTER;
    *value = nullptr;
    // If building the string or the value throws, the output keeps the null set above.
    try {
        *value = new TextValue(ZEL::String(text));
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT Framework::RemoveFromAllSources(IObserver* observer) {
    return Guarded([&] {
        // Reaches the framework's own list as well, through RemoveFromThisSource.
        EventSources::RemoveEverywhere(observer);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE Framework::Fire(ULONG key, const void* data) {
    return Guarded([&] {
        observers_.Fire(static_cast<ObservablePart*>(this), key, data);
        return S_OK;
    });
}

// The call is turned round: the observer is handed this source and can then choose its keys
// through AddObserver. Nothing is added to the list here.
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
    return Guarded([&] {
        observers_.Add(observer, key);
        return S_OK;
    });
}

// The target's own answer is passed back unchanged; without a target the result is 0, as for a
// message nobody handled.
HRESULT STDMETHODCALLTYPE Framework::Dispatch(IKYRMessage* message, IMessageHandler* target) {
    if (!message)
        return E_POINTER;
    return target ? target->HandleMessage(message) : 0;
}

} // namespace Kyr
