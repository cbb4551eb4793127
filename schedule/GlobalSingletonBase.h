// The base of a module's global singleton: an event handler that is also a class object on the module's
// class-object list and the host's singleton, living as a static object for the life of the module.
#pragma once

#include "framework/ClassObject.h"
#include "framework/EventHandler.h"
#include "framework/interfaces/KyrClassObject.h"
#include "framework/interfaces/KyrSingleton.h"
#include "utility/ComObject.h"
#include "utility/String.h"

// Answers IKYRClassObject (also as IUnknown), IGlobalSingleton, IObserver, IMessageHandler and
// IKYRCommandHandler; nothing else. The object keeps no count: AddRef and Release answer 1.
class GlobalSingletonBase
    : public ZEL::ComObject<
          ZEL::StaticLifetime<1, 1>,
          ZEL::InterfaceTable<ZEL::Interface<IKYRClassObject, IUnknown>, ZEL::Interface<IGlobalSingleton>,
                              ZEL::Interface<IObserver>, ZEL::Interface<IMessageHandler>,
                              ZEL::Interface<IKYRCommandHandler>>,
          KYREventHandlerT<0>, IKYRClassObject, IGlobalSingleton>,
      public KYRClassObject {
public:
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
