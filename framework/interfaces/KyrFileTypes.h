// File types that extensions describe to the host: the descriptor of a type (its extension without the
// dot, its display name and the values the host keeps with it) and the import class of a type.
#pragma once

#include "framework/interfaces/Guid.h"

namespace ZEL {
struct IZELString;
}

struct IDocFileDescr : IUnknown {
    // The texts with a reference for the caller.
    virtual HRESULT STDMETHODCALLTYPE GetExtension(ZEL::IZELString** extension) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTypeName(ZEL::IZELString** name) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetValue1(ULONG* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMessageClassId(ULONG* id) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetValue2(ULONG* value) = 0;
};
KYR_DECLARE_IID(IDocFileDescr, "6c1e2f93-84d7-4b0a-a5c2-3f9e71d0b648");

struct IVexilFileImportClass : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE ImportFile(LONG_PTR a, LONG_PTR b, LONG_PTR c, LONG_PTR d) = 0;
};
KYR_DECLARE_IID(IVexilFileImportClass, "b47d0a65-2e19-4c8f-9d36-7a54e0c1f2b9");
