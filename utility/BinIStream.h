// ZEL::BinIStream: reads little-endian binary values and records from a byte buffer.
//
// A read on a stream whose state is not 0 reads nothing; the value readers then give 0 (false for bool).
// A read that comes short sets BinStateFail and leaves a value that is not meaningful.
#pragma once

#include "utility/BinStream.h"
#include "utility/BinStreamInterfaces.h"

#include <memory>
#include <string>

namespace ZEL {

class String;
class Time;

class BinIStream : public IBinInStream, public BinStream {
public:
    explicit BinIStream(std::streambuf* buffer);

    // Reads the header word and takes the format version from it. Data without a header has version 1 and
    // is read from its first byte again; a stream that had already failed gets version 0.
    void ReadHeader();
    long Version() const { return version_; }

    unsigned char Read8();
    unsigned short Read16();
    unsigned long Read32();
    unsigned long long Read64();
    // Reads count bytes; false when they did not all arrive.
    bool ReadRaw(void* bytes, std::size_t count);

    BinIStream& operator>>(int& value);
    // Any non-zero word is true.
    BinIStream& operator>>(bool& value);
    BinIStream& operator>>(double& value);
    BinIStream& operator>>(Time& value);

    // A string record in the form of the stream's format version. Throws XZEL BinBadRecordCode for a
    // damaged record: a check that does not confirm the count, or a length over the bounds. A text cut
    // short ends after the units that arrived.
    void ReadString(String& text);
    // A counted 8-bit string without terminator.
    void ReadNarrow(std::string& text);
    // A counted 8-bit C text, terminated; null for a null text.
    std::unique_ptr<char[]> ReadCText();
    // The same into the caller's buffer of size bytes; null for a null text and for one that does not fit
    // beside its terminator, which also fails the stream.
    char* ReadCText(char* buffer, unsigned size);

    // IUnknown: the stream is not reference-counted.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        if (object)
            *object = nullptr;
        return E_NOTIMPL;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // IBinInStream
    HRESULT STDMETHODCALLTYPE GetState() override { return Result(); }
    HRESULT STDMETHODCALLTYPE GetPosition(long* position) override;
    HRESULT STDMETHODCALLTYPE Unused1() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Read8(char* value) override;
    HRESULT STDMETHODCALLTYPE Read16(void* value) override;
    HRESULT STDMETHODCALLTYPE Read32(void* value) override;
    HRESULT STDMETHODCALLTYPE ReadFloat(float* value) override;
    HRESULT STDMETHODCALLTYPE ReadDouble(double* value) override;
    HRESULT STDMETHODCALLTYPE ReadBytes(void* bytes, unsigned count) override;
    HRESULT STDMETHODCALLTYPE Unused2(void*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused3(void*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused4(void*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused5(void*, void*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused6(void*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused7(void*, void*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused8(void*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetVersion(long* version) override;
    HRESULT STDMETHODCALLTYPE Read16(short* value) override;
    HRESULT STDMETHODCALLTYPE Read32(long* value) override;
    HRESULT STDMETHODCALLTYPE Read64(void* value) override;
    HRESULT STDMETHODCALLTYPE Read64(long long* value) override;

private:
    // Reads at most count bytes; a short read fails the stream. Answers the bytes read.
    std::size_t ReadSome(void* bytes, std::size_t count);
    // A length field of a text record; throws when it is over the bound.
    unsigned long ReadLength(unsigned long bound);
    void ReadWideText(String& text, unsigned long units);
    void ReadNarrowText(String& text, unsigned long bytes);

    long version_ = 0;
};

} // namespace ZEL
