#include "utility/BinIStream.h"

#include "utility/Time.h"

#include <bit>
#include <cstring>
#include <type_traits>

namespace ZEL {

namespace {
template <class T> void StoreIf(T* out, const T& value) {
    if (out)
        *out = value;
}
} // namespace

BinIStream::BinIStream(std::streambuf* buffer) : BinStream(buffer) {}

std::size_t BinIStream::ReadSome(void* bytes, std::size_t count) {
    if (!Good())
        return 0;
    std::streamsize got = 0;
    try {
        got = Buffer()->sgetn(static_cast<char*>(bytes), static_cast<std::streamsize>(count));
    } catch (...) {
    }
    if (got != static_cast<std::streamsize>(count))
        SetFail();
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

bool BinIStream::ReadRaw(void* bytes, std::size_t count) {
    return Good() && ReadSome(bytes, count) == count;
}

void BinIStream::ReadHeader() {
    if (!Good()) {
        version_ = 0;
        return;
    }
    unsigned long word = 0;
    bool complete = ReadRaw(&word, 4);
    if ((word & BinHeaderMask) == BinHeaderPattern) {
        version_ = (word >> 16) & 0xFF;
        return;
    }
    version_ = BinHeaderlessVersion;
    if (complete)
        SeekInput(-4, std::ios_base::cur);
}

unsigned char BinIStream::Read8() {
    unsigned char value = 0;
    ReadRaw(&value, 1);
    return value;
}

unsigned short BinIStream::Read16() {
    unsigned short value = 0;
    ReadRaw(&value, 2);
    return value;
}

unsigned long BinIStream::Read32() {
    unsigned long value = 0;
    ReadRaw(&value, 4);
    return value;
}

unsigned long long BinIStream::Read64() {
    unsigned long long value = 0;
    ReadRaw(&value, 8);
    return value;
}

BinIStream& BinIStream::operator>>(int& value) {
    value = static_cast<int>(Read32());
    return *this;
}

BinIStream& BinIStream::operator>>(bool& value) {
    value = Read32() != 0;
    return *this;
}

BinIStream& BinIStream::operator>>(double& value) {
    value = std::bit_cast<double>(Read64());
    return *this;
}

BinIStream& BinIStream::operator>>(Time& value) {
    static_assert(sizeof(Time) == 16 && std::is_trivially_copyable_v<Time>,
                  "a time is stored as its value and offset doubles");
    unsigned char bytes[16] = {};
    ReadRaw(bytes, sizeof bytes);
    std::memcpy(&value, bytes, sizeof bytes);
    return *this;
}

HRESULT BinIStream::GetPosition(long* position) {
    long long at = Position(std::ios_base::in);
    StoreIf(position, static_cast<long>(at));
    return Result();
}

HRESULT BinIStream::Read8(char* value) {
    if (!Good()) {
        StoreIf(value, '\0');
        return E_FAIL;
    }
    int c = std::char_traits<char>::eof();
    try {
        c = Buffer()->sbumpc();
    } catch (...) {
    }
    if (c == std::char_traits<char>::eof())
        SetFail();
    StoreIf(value, static_cast<char>(c));
    return Result();
}

HRESULT BinIStream::Read16(void* value) {
    return ReadBytes(value, 2);
}

HRESULT BinIStream::Read32(void* value) {
    return ReadBytes(value, 4);
}

HRESULT BinIStream::ReadFloat(float* value) {
    float read = 0;
    ReadRaw(&read, sizeof read);
    StoreIf(value, read);
    return Result();
}

HRESULT BinIStream::ReadDouble(double* value) {
    double read = 0;
    ReadRaw(&read, sizeof read);
    StoreIf(value, read);
    return Result();
}

HRESULT BinIStream::ReadBytes(void* bytes, unsigned count) {
    if (count > 0 && bytes)
        ReadRaw(bytes, count);
    return Result();
}

HRESULT BinIStream::GetVersion(long* version) {
    StoreIf(version, version_);
    return S_OK;
}

HRESULT BinIStream::Read16(short* value) {
    return ReadBytes(value, 2);
}

HRESULT BinIStream::Read32(long* value) {
    return ReadBytes(value, 4);
}

HRESULT BinIStream::Read64(void* value) {
    return ReadBytes(value, 8);
}

HRESULT BinIStream::Read64(long long* value) {
    return ReadBytes(value, 8);
}

} // namespace ZEL
