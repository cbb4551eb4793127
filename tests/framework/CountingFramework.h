// A framework object of the test's own, registered with COM under the framework's class id for the
// test program's lifetime. It counts what it is asked and answers the message registry only once told to.
#pragma once

#include "framework/interfaces/KyrClassObject.h"
#include "framework/interfaces/KyrFramework.h"

#include <map>
#include <vector>

class CountingFramework : public IKYRClassRegistry, public IKYREventService, public IKYRMessageRegistry {
public:
    // Initialises OLE on the calling thread and registers the object.
    CountingFramework();
    ~CountingFramework();
    CountingFramework(const CountingFramework&) = delete;
    CountingFramework& operator=(const CountingFramework&) = delete;

    int registryQueries = 0;
    bool answersMessageRegistry = false;
    std::vector<IKYRClassObject*> registered;
    std::vector<IObserver*> removedObservers;
    std::vector<ULONG> serviceKeys;
    // Services GetService hands out by key (not held).
    std::map<ULONG, IUnknown*> services;
    static constexpr USHORT Family = 0x4321;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE GetService(ULONG key, REFIID, void** service) override;
    HRESULT STDMETHODCALLTYPE RegisterClassObject(IKYRClassObject* object) override;
    HRESULT STDMETHODCALLTYPE GetClassObjectCount(ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClassObjectAt(ULONG, IKYRClassObject**) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE RemoveObserver(IObserver* observer) override;

    HRESULT STDMETHODCALLTYPE GetFamily(REFGUID, USHORT* number) override;
    HRESULT STDMETHODCALLTYPE GetIdText(LONG, ULONG, ZEL::IZELString**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateTextValue(LONG, ZEL::IZELString*, IUnknown**) override {
        return E_NOTIMPL;
    }

private:
    DWORD cookie_ = 0;
};
