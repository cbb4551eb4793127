// The body of a bit set as a COM object, so that a set can be handed across interfaces.
#pragma once

#include "framework/interfaces/Guid.h"

#include <windows.h>

struct IZELBitset : IUnknown {
    // The kind of this library's bodies: 1.
    virtual LONG STDMETHODCALLTYPE Kind() = 0;
    // Deletes a body that no one references any more; E_FAIL while references remain.
    virtual HRESULT STDMETHODCALLTYPE Destroy() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetWordCount(ULONG* count) = 0;
    // Copies at most count words and the fill word; S_FALSE when words were left out.
    virtual HRESULT STDMETHODCALLTYPE GetWords(ULONG count, ULONG* words, ULONG* fill) = 0;
    // A copy of the body holding one reference for the caller.
    virtual HRESULT STDMETHODCALLTYPE Clone(IZELBitset** copy) = 0;
};
KYR_DECLARE_IID(IZELBitset, "5b0c8e3e-2f7d-4a51-9d36-8c1f0a4e7b92");
