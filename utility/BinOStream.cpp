/*
 * Serializes values into a std::streambuf as raw memory, relying on Windows being little-endian
 * and on its 32-bit long. Every transfer goes through WriteRaw, which does nothing once the state
 * is not 0, so callers can chain writes and check the outcome once at the end. The HRESULT methods
 * report that accumulated state, so a failure code may stem from an earlier call.
 */
#include "utility/BinOStream.h"

#include "utility/String.h"
#include "utility/Time.h"

#include <cstring>
#include <type_traits>

namespace ZEL {

BinOStream::BinOStream(std::streambuf* buffer) : BinStream(buffer) {}

bool BinOStream::WriteRaw(const void* bytes, std::size_t count) {
    if (!Good())
        return false;
    // Stays 0 when sputn throws, so an exception ends as a short write in the state and does not
    // reach the caller.
    std::streamsize put = 0;
    try {
        put = Buffer()->sputn(static_cast<const char*>(bytes), static_cast<std::streamsize>(count));
    } catch (...) {
    }
    if (put == static_cast<std::streamsize>(count))
        return true;
    SetFail();
    return false;
}

void BinOStream::WriteHeader() {
    // In memory the word is the bytes AA AA 13 55.
    unsigned long word = BinHeaderWord;
    WriteRaw(&word, 4);
}

BinOStream& BinOStream::operator<<(int value) {
    WriteRaw(&value, 4);
    return *this;
}

BinOStream& BinOStream::operator<<(bool value) {
    // The int operands select the int overload; passing the bool on would call this operator again
    // without end.
    return *this << (value ? 1 : 0);
}

BinOStream& BinOStream::operator<<(double value) {
    WriteRaw(&value, 8);
    return *this;
}

BinOStream& BinOStream::operator<<(const Time& value) {
    static_assert(sizeof(Time) == 16 && std::is_trivially_copyable_v<Time>,
                  "a time is stored as its value and offset doubles");
    unsigned char bytes[16];
    std::memcpy(bytes, &value, sizeof bytes);
    WriteRaw(bytes, sizeof bytes);
    return *this;
}

void BinOStream::WriteString(const String& text) {
    // The count includes the terminator and is followed by its negation, so that both add up to 0
    // in 32 bits. "abc" gives 4 and 0xFFFFFFFC, then 8 bytes of text.
    unsigned long units = static_cast<unsigned long>(text.Length()) + 1;
    unsigned long header[3] = {static_cast<unsigned long>(BinWideStringKind), units, 0 - units};
    WriteRaw(header, sizeof header);
    WriteRaw(text.c_str(), 2 * static_cast<std::size_t>(units));
}

void BinOStream::WriteNarrow(const std::string& text) {
    unsigned long length = static_cast<unsigned long>(text.size());
    WriteRaw(&length, 4);
    WriteRaw(text.data(), text.size());
}

void BinOStream::WriteCText(const char* text) {
    // A null text writes only its marker, which keeps it distinct from an empty text with the
    // count 0.
    unsigned long length = text ? static_cast<unsigned long>(std::strlen(text)) : BinNullTextLength;
    WriteRaw(&length, 4);
    if (text)
        WriteRaw(text, length);
}

BinOStream& BinOStream::Flush() {
    if (!Buffer())
        return *this;
    // Starts as a failure so that a throwing sync also sets the bad bit.
    int synced = -1;
    try {
        synced = Buffer()->pubsync();
    } catch (...) {
    }
    if (synced != 0)
        SetState(State() | BinStateBad);
    return *this;
}

void BinOStream::Reset() {
    // Moves only the write position: a state that is not 0 stays and makes the seek a no-op.
    SeekOutput(0);
}

HRESULT BinOStream::GetPosition(long* position) {
    // Asked even when position is null, because a failed query changes the state that Result
    // reports.
    long long at = Position(std::ios_base::out);
    if (position)
        *position = static_cast<long>(at);
    return Result();
}

HRESULT BinOStream::Seek(long position) {
    SeekOutput(position);
    return Result();
}

HRESULT BinOStream::Write8(char value) {
    WriteRaw(&value, 1);
    return Result();
}

HRESULT BinOStream::Write16(short value) {
    WriteRaw(&value, 2);
    return Result();
}

HRESULT BinOStream::Write32(long value) {
    WriteRaw(&value, 4);
    return Result();
}

HRESULT BinOStream::WriteFloat(float value) {
    WriteRaw(&value, 4);
    return Result();
}

HRESULT BinOStream::WriteDouble(double value) {
    WriteRaw(&value, 8);
    return Result();
}

HRESULT BinOStream::WriteBytes(const void* bytes, unsigned count) {
    if (count > 0 && bytes)
        WriteRaw(bytes, count);
    return Result();
}

HRESULT BinOStream::Write64(long long value) {
    WriteRaw(&value, 8);
    return Result();
}

} // namespace ZEL
