#include "host/vexil/TraceSink.h"

HRESULT STDMETHODCALLTYPE TraceSink::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == KYR::IidOf<IKYRTraceSink>()) {
        *object = static_cast<IKYRTraceSink*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE TraceSink::AddRef() { return InterlockedIncrement(&references_); }
ULONG STDMETHODCALLTYPE TraceSink::Release() { return InterlockedDecrement(&references_); }

HRESULT STDMETHODCALLTYPE TraceSink::Trace(ZEL::IZELString* text) { return text ? S_OK : E_POINTER; }
