#include "host/vexil/TraceSink.h"
#include "framework/interfaces/ZELString.h"
#include "host/vexil/Transcript.h"
#include "utility/String.h"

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

ULONG STDMETHODCALLTYPE TraceSink::AddRef() {
    return InterlockedIncrement(&references_);
}
ULONG STDMETHODCALLTYPE TraceSink::Release() {
    return InterlockedDecrement(&references_);
}

HRESULT STDMETHODCALLTYPE TraceSink::Trace(ZEL::IZELString* text) {
    if (!text)
        return E_POINTER;
    if (!print_)
        return S_OK;
    try {
        ZEL::String copy(text);
        Transcript::Line("trace: " + Utf8(std::wstring(copy.c_str(), static_cast<size_t>(copy.Length()))));
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}
