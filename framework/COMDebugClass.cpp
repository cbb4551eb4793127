/*
 * Reports an object's address to the debug service at both ends of its life and hands out its text
 * as a BSTR.
 */
#include "framework/COMDebugClass.h"
#include "framework/FrameworkAccess.h"
#include "utility/String.h"

namespace {

void FireObjectEvent(ULONG code, IObjInfo* object) noexcept {
    // An exception must not escape from here, since the destructor calls this too.
    try {
        if (IKYRObservable* events = ZELGetDebugService()) {
            KYRWordEvent record{reinterpret_cast<KYREventWord>(object)};
            events->Fire(code, &record);
        }
    } catch (...) {
    }
}

} // namespace

COMDebugClass::COMDebugClass() {
    FireObjectEvent(KYR::ObjectCreatedEvent, this);
}

COMDebugClass::~COMDebugClass() {
    FireObjectEvent(KYR::ObjectDestroyedEvent, this);
}

HRESULT STDMETHODCALLTYPE COMDebugClass::GetObjectName(BSTR* name) {
    if (!name)
        return S_OK;
    // Cleared before the conversion, so a failure leaves no pointer to the freed string.
    if (*name)
        SysFreeString(*name);
    *name = nullptr;
    try {
        return ZEL::String(GetObjectText()).ToBSTR(name);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}
