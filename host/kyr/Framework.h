// The framework object of the stand-in host: class registry, message registry, event service,
// message dispatcher and the framework's own event source, one COM identity.
#pragma once

#include "framework/interfaces/KyrClassObject.h"
#include "framework/interfaces/KyrFramework.h"
#include "host/kyr/ObserverList.h"
#include "utility/ComObject.h"

#include <map>
#include <vector>

namespace Kyr {

// The event service and the event source both have RemoveObserver; these parts give each its own.
struct EventServicePart : IKYREventService {
    HRESULT STDMETHODCALLTYPE RemoveObserver(IObserver* observer) final {
        return RemoveFromAllSources(observer);
    }
    virtual HRESULT RemoveFromAllSources(IObserver* observer) = 0;
};
struct ObservablePart : IKYRObservable {
    HRESULT STDMETHODCALLTYPE RemoveObserver(IObserver* observer) final {
        return RemoveFromThisSource(observer);
    }
    virtual HRESULT RemoveFromThisSource(IObserver* observer) = 0;
};

// The framework lives for the whole process; counting only keeps COM's bookkeeping honest.
class Framework
    : public ZEL::ComObject<
          ZEL::OwnedLifetime<1>,
          ZEL::InterfaceTable<
              ZEL::Interface<IKYRClassRegistry, IUnknown>, ZEL::Interface<IKYRMessageRegistry>,
              ZEL::InterfaceAs<EventServicePart, IKYREventService>, ZEL::Interface<IKYRMessageDispatcher>,
              ZEL::InterfaceAs<ObservablePart, IKYRObservable>>,
          IKYRClassRegistry, IKYRMessageRegistry, EventServicePart, IKYRMessageDispatcher, ObservablePart> {
public:
    // The one framework of the process, built on first use.
    static Framework& Instance();

    // IKYRClassRegistry
    HRESULT STDMETHODCALLTYPE GetService(ULONG key, REFIID iid, void** service) override;
    HRESULT STDMETHODCALLTYPE RegisterClassObject(IKYRClassObject* object) override;
    HRESULT STDMETHODCALLTYPE GetClassObjectCount(ULONG* count) override;
    HRESULT STDMETHODCALLTYPE GetClassObjectAt(ULONG index, IKYRClassObject** object) override;

    // IKYRMessageRegistry
    HRESULT STDMETHODCALLTYPE GetFamily(REFGUID family, USHORT* number) override;
    HRESULT STDMETHODCALLTYPE GetIdText(LONG reserved, ULONG id, ZEL::IZELString** text) override;
    HRESULT STDMETHODCALLTYPE CreateTextValue(LONG reserved, ZEL::IZELString* text,
                                              IUnknown** value) override;

    // IKYREventService
    HRESULT RemoveFromAllSources(IObserver* observer) override;

    // IKYRObservable
    HRESULT STDMETHODCALLTYPE Fire(ULONG key, const void* data) override;
    HRESULT STDMETHODCALLTYPE AttachObserver(IObserver* observer) override;
    HRESULT RemoveFromThisSource(IObserver* observer) override;
    HRESULT STDMETHODCALLTYPE AddObserver(IObserver* observer, ULONG key, LONG reserved) override;

    // IKYRMessageDispatcher
    HRESULT STDMETHODCALLTYPE Dispatch(IKYRMessage* message, IMessageHandler* target) override;

    // Releases every registered class object and service; the host calls it before it unloads the
    // extensions.
    void ReleaseClassObjects();
    // A service of the host that GetService hands out under key; the framework keeps a reference.
    void RegisterService(ULONG key, IUnknown* service);

private:
    Framework();

    struct GuidLess {
        bool operator()(const GUID& a, const GUID& b) const { return memcmp(&a, &b, sizeof(GUID)) < 0; }
    };

    // The framework's own service under a key; null when there is none.
    static IUnknown* OwnService(ULONG key);
    // The family GUID of a family number; false when the registry never gave that number out.
    bool FamilyGuid(USHORT number, GUID& family) const;

    std::vector<IKYRClassObject*> classObjects_;
    std::map<GUID, USHORT, GuidLess> families_;
    std::map<ULONG, IUnknown*> services_;
    ObserverList observers_;
};

} // namespace Kyr
