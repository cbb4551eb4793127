// The base of COM objects that announce their creation and destruction to the framework's debugging aids.
#pragma once

#include "framework/interfaces/KyrDebug.h"

// Fires the object-created event on the framework's event source when it is built and the
// object-destroyed event when it goes; nothing is fired when the framework offers no event source. The
// derived class supplies IUnknown.
class COMDebugClass : public IObjInfo {
public:
    // A new BSTR of the object text (null for an empty text); a BSTR already in *name is freed.
    HRESULT STDMETHODCALLTYPE GetObjectName(BSTR* name) override;
    const char* STDMETHODCALLTYPE GetObjectText() override { return "Unamed object"; }

protected:
    COMDebugClass();
    COMDebugClass(const COMDebugClass&) = delete;
    COMDebugClass& operator=(const COMDebugClass&) = delete;
    virtual ~COMDebugClass();
};
