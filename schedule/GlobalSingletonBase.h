// The base of a module's global singleton: an event handler that is also a class object on the module's
// class-object list and the host's singleton, living as a static object for the life of the module.
#pragma once

#include "framework/ClassObject.h"
#include "framework/EventHandler.h"
#include "framework/interfaces/KyrClassObject.h"
#include "framework/interfaces/KyrSingleton.h"
#include "utility/String.h"

class GlobalSingletonBase : public KYREventHandlerT<0>,
                            public IKYRClassObject,
                            public IGlobalSingleton,
                            public KYRClassObject {
public:
    // IKYRClassObject (also as IUnknown), IGlobalSingleton, IObserver, IMessageHandler and
    // IKYRCommandHandler; nothing else.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    // The object is never deleted by counting.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE GetMessageClassId(ULONG* id) override;
    HRESULT STDMETHODCALLTYPE GetClassID(GUID* clsid) override;
    // A BSTR already in *name is freed first; an empty name leaves null.
    HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE IsClassID(const GUID* clsid) override;

    IKYRClassObject* GetClassObject() override { return this; }

protected:
    GlobalSingletonBase(KYRId messageClassId, const GUID& classId, const wchar_t* name);
    ~GlobalSingletonBase() override = default;

    KYRId messageClassId;
    const GUID& classId;
    ZEL::String className;
    ZEL::String classDescription;
};
