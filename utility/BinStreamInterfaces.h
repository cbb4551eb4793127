// The COM-style faces of the binary streams. They are not reference-counted: AddRef and Release answer 1.
// Results are S_OK while the stream's state is good and E_FAIL otherwise, unless noted. The Unused
// operations hold their places in the tables and answer E_NOTIMPL.
#pragma once

#include <windows.h>

struct IBinInStream : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetState() = 0;
    // The read position; -1 when the stream had already failed.
    virtual HRESULT STDMETHODCALLTYPE GetPosition(long* position) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused1() = 0;
    // 0xFF at the end of the data; 0 when the stream had already failed.
    virtual HRESULT STDMETHODCALLTYPE Read8(char* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE Read16(void* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE Read32(void* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReadFloat(float* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReadDouble(double* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReadBytes(void* bytes, unsigned count) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused2(void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused3(void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused4(void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused5(void*, void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused6(void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused7(void*, void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused8(void*) = 0;
    // The format version of the header; always S_OK.
    virtual HRESULT STDMETHODCALLTYPE GetVersion(long* version) = 0;
    virtual HRESULT STDMETHODCALLTYPE Read16(short* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE Read32(long* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE Read64(void* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE Read64(long long* value) = 0;
};

struct IBinOutStream : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetState() = 0;
    // The write position; -1 when the stream had already failed.
    virtual HRESULT STDMETHODCALLTYPE GetPosition(long* position) = 0;
    // To an absolute write position.
    virtual HRESULT STDMETHODCALLTYPE Seek(long position) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused1() = 0;
    virtual HRESULT STDMETHODCALLTYPE Write8(char value) = 0;
    virtual HRESULT STDMETHODCALLTYPE Write16(short value) = 0;
    virtual HRESULT STDMETHODCALLTYPE Write32(long value) = 0;
    virtual HRESULT STDMETHODCALLTYPE WriteFloat(float value) = 0;
    virtual HRESULT STDMETHODCALLTYPE WriteDouble(double value) = 0;
    virtual HRESULT STDMETHODCALLTYPE WriteBytes(const void* bytes, unsigned count) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused2(void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused3(void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused4(void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused5(void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused6(void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused7(void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused8(void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE Write64(long long value) = 0;
};
