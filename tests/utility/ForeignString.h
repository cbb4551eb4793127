// A string object of some other implementation than this library's bodies, as a host may hand one over.
#pragma once

#include "framework/interfaces/ZELString.h"

#include <cstring>
#include <string>

// The test that makes the object owns it: Release only counts down and Destroy does nothing, so it
// can live on the stack and refs can still be read after the last release.
struct ForeignString : ZEL::IZELString {
    std::wstring text;
    // The text kind GetLengthAndKind reports; anything but UTF-16 is served as 8-bit text.
    LONG textKind = ZEL::StringTextUtf16;
    bool failLengthAndKind = false;
    bool failWideCopy = false;
    // An empty text is handed out as a BSTR of length 0 instead of null.
    bool emptyBstr = false;
    LONG refs = 1;

    explicit ForeignString(std::wstring t) : text(std::move(t)) {}

    // Each unit is cut to its low 8 bits with no code page involved, so units above 0xFF lose
    // their upper half.
    std::string Narrow() const { return std::string(text.begin(), text.end()); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid != IID_IUnknown && iid != KYR::IidOf<IAutoZELString>() &&
            iid != KYR::IidOf<ZEL::IZELString>())
            return E_NOINTERFACE;
        *object = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    HRESULT STDMETHODCALLTYPE SetText(BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetBSTR(BSTR* out) override {
        // The slot is in and out: the BSTR it holds is freed first, so a caller must pass null or
        // a BSTR it owns.
        SysFreeString(*out);
        *out = text.empty() && !emptyBstr ? nullptr : SysAllocStringLen(text.data(), UINT(text.size()));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsEmpty(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetLength(long*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsEqual(ZEL::IZELString*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsShared(VARIANT_BOOL*) override { return E_NOTIMPL; }
    LONG STDMETHODCALLTYPE Kind() override { return 0; }
    HRESULT STDMETHODCALLTYPE CopyChars(long bytes, void* dest) override {
        // The size asked for picks the encoding and must include the closing NUL. For "ab" count
        // is 3: 6 bytes fetch UTF-16 units, 3 bytes fetch 8-bit text.
        const long count = long(text.size()) + 1;
        if (textKind == ZEL::StringTextUtf16 && !failWideCopy && bytes == 2 * count) {
            std::memcpy(dest, text.c_str(), 2 * count);
            return S_OK;
        }
        // A wide request lands here when failWideCopy is set or the kind is not UTF-16. Its 2 *
        // count bytes cannot equal count, which is at least 1, so it fails with dest untouched.
        if (bytes != count)
            return E_FAIL;
        std::memcpy(dest, Narrow().c_str(), count);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetLengthAndKind(long* length, long* kind) override {
        if (failLengthAndKind)
            return E_FAIL;
        *length = long(text.size());
        *kind = textKind;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCapacity(long*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateNew(long, ZEL::IZELString**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetVariant(VARIANT*) override { return E_NOTIMPL; }
    LONG STDMETHODCALLTYPE Length() override { return LONG(text.size()); }
    void STDMETHODCALLTYPE Destroy() override {}
    const char* STDMETHODCALLTYPE NarrowChars() override { return nullptr; }
    wchar_t* STDMETHODCALLTYPE WideChars() override { return text.data(); }
};
