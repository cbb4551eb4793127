// ZEL::BinOStream: writes little-endian binary values and records into a byte buffer.
//
// A write on a stream whose state is not 0 writes nothing; a write that the buffer takes only in part sets
// BinStateFail.
#pragma once

#include "utility/BinStream.h"
#include "utility/BinStreamInterfaces.h"

#include <string>

namespace ZEL {

class String;
class Time;

class BinOStream : public IBinOutStream, public BinStream {
public:
    explicit BinOStream(std::streambuf* buffer);

    void WriteHeader();
    // Writes count bytes; false when the buffer did not take them all.
    bool WriteRaw(const void* bytes, std::size_t count);

    BinOStream& operator<<(int value);
    // 1 or 0 as a 32-bit word.
    BinOStream& operator<<(bool value);
    BinOStream& operator<<(double value);
    BinOStream& operator<<(const Time& value);

    // The checked record of UTF-16 units, terminator included.
    void WriteString(const String& text);
    // A counted 8-bit string without terminator.
    void WriteNarrow(const std::string& text);
    // A counted 8-bit C text; a null text has the count 0xFFFFFFFF.
    void WriteCText(const char* text);

    // Writes out what the buffer holds; a failed sync sets BinStateBad.
    virtual BinOStream& Flush();
    // Starts the output again at position 0.
    virtual void Reset();

    // IUnknown: the stream is not reference-counted.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        if (object)
            *object = nullptr;
        return E_NOTIMPL;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // IBinOutStream
    HRESULT STDMETHODCALLTYPE GetState() override { return Result(); }
    HRESULT STDMETHODCALLTYPE GetPosition(long* position) override;
    HRESULT STDMETHODCALLTYPE Seek(long position) override;
    HRESULT STDMETHODCALLTYPE Unused1() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Write8(char value) override;
    HRESULT STDMETHODCALLTYPE Write16(short value) override;
    HRESULT STDMETHODCALLTYPE Write32(long value) override;
    HRESULT STDMETHODCALLTYPE WriteFloat(float value) override;
    HRESULT STDMETHODCALLTYPE WriteDouble(double value) override;
    HRESULT STDMETHODCALLTYPE WriteBytes(const void* bytes, unsigned count) override;
    HRESULT STDMETHODCALLTYPE Unused2(void*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused3(void*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused4(void*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused5(void*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused6(void*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused7(void*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused8(void*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Write64(long long value) override;
};

} // namespace ZEL
