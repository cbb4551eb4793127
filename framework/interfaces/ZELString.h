// The string body as a COM object: how a text crosses between the module and the host.
//
// A body built by this library answers Kind with StringKindZEL; the other side may then adopt it by its
// memory layout instead of copying the text. Every other implementation is read through the operations.
#pragma once

#include "framework/interfaces/Guid.h"

#include <oaidl.h>

namespace ZEL {
struct IZELString;

// Kind of this library's bodies.
inline constexpr LONG StringKindZEL = 9;
// Text kind of GetLengthAndKind for UTF-16 text; any other kind is 8-bit text in the thread's ANSI code page.
inline constexpr LONG StringTextUtf16 = 2;
} // namespace ZEL

struct IAutoZELString : IUnknown {
    // Fails on a shared body and when the text does not fit the capacity; a null text empties the body.
    virtual HRESULT STDMETHODCALLTYPE SetText(BSTR text) = 0;
    // Frees a BSTR already in *text; an empty text leaves null.
    virtual HRESULT STDMETHODCALLTYPE GetBSTR(BSTR* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsEmpty(VARIANT_BOOL* empty) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetLength(long* length) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsEqual(ZEL::IZELString* other, VARIANT_BOOL* equal) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsShared(VARIANT_BOOL* shared) = 0;
};
KYR_DECLARE_IID(IAutoZELString, "dcaf9654-03b6-43d0-94b7-a6d91e2d0edf");

struct ZEL::IZELString : IAutoZELString {
    virtual LONG STDMETHODCALLTYPE Kind() = 0;
    // Copies the text with its terminator; fails when byteCount is short.
    virtual HRESULT STDMETHODCALLTYPE CopyChars(long byteCount, void* dest) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetLengthAndKind(long* length, long* kind) = 0;
    // Units the body holds without the terminator.
    virtual HRESULT STDMETHODCALLTYPE GetCapacity(long* capacity) = 0;
    // A new empty body for at least n units, with one reference for the caller.
    virtual HRESULT STDMETHODCALLTYPE CreateNew(long n, IZELString** created) = 0;
    // Does not free what *value held before.
    virtual HRESULT STDMETHODCALLTYPE GetVariant(VARIANT* value) = 0;
    virtual LONG STDMETHODCALLTYPE Length() = 0;
    // Deletes the body; called by the release that brings the count to zero.
    virtual void STDMETHODCALLTYPE Destroy() = 0;
    // The text in the thread's ANSI code page, owned by the body and valid until the text changes.
    virtual const char* STDMETHODCALLTYPE NarrowChars() = 0;
    virtual wchar_t* STDMETHODCALLTYPE WideChars() = 0;
};
KYR_DECLARE_IID(ZEL::IZELString, "c9907b0a-8f3a-4a6c-b048-26b9b9f3755d");
