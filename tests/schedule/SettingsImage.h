// Settings streams as bytes: a builder that lays out the documented fields one by one, COM streams in
// memory to save them into and load them from, and a settings object held as its document holds it.
#pragma once

#include "schedule/IdList.h"
#include "schedule/PersistStreamSettings.h"
#include "schedule/SettingsStreamOwner.h"

#include <gtest/gtest.h>

#include <objidl.h>

#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// The first word of every stream the binary format writes.
inline constexpr unsigned long HeaderWord = 0x5513AAAA;
// The tests run ten hours ahead of UTC: UTC minus local time is -36000 s.
inline constexpr double ZoneOffset = -36000.0;

class StreamImage {
public:
    StreamImage& Word(unsigned long value);
    StreamImage& Int(long value) { return Word(static_cast<unsigned long>(value)); }
    StreamImage& Bool(bool value) { return Word(value ? 1 : 0); }
    StreamImage& Double(double value);
    // A text as the current binary format writes it: kind, units with the terminator, their check, units.
    StreamImage& Text(const std::wstring& text);
    // A text as the formats before checked records wrote it: byte count and 8-bit characters.
    StreamImage& OldText(const std::string& text);
    // A bit-set record.
    StreamImage& Bits(bool fill, const std::vector<unsigned long>& words);

    const Bytes& Get() const { return bytes_; }

private:
    Bytes bytes_;
};

// A stream of a compound file in memory, as the host hands them out.
class MemoryStream {
public:
    explicit MemoryStream(const Bytes& bytes = {});
    ~MemoryStream();
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    // At its first byte.
    IStream* Stream();
    // The same stream opened again for reading only: writes to it fail.
    IStream* ReadOnlyStream();
    Bytes Contents();

private:
    void Close();

    ILockBytes* lockBytes_ = nullptr;
    IStorage* storage_ = nullptr;
    IStream* stream_ = nullptr;
};

// A stream of one record in the current layout of a version, with the options that version stores set
// away from their defaults: single document recording on (5), slot paths (6), transmitter always active
// off (7). Without the header word its texts are 8-bit.
Bytes CurrentLayoutStream(unsigned long version, bool header = true);
// A version-2 or version-3 stream of one pod record whose transmitters come from the set.
Bytes OldLayoutStream(unsigned long version, bool fill, const std::vector<unsigned long>& words);

class FakeOwner : public VexilHorolan::SettingsStreamOwner {
public:
    VexilHorolan::IdList& RotationList() override { return list; }
    void SettingsLoaded() override { ++loads; }

    VexilHorolan::IdList list;
    int loads = 0;
};

// A settings stream held as the document holds it, with one reference.
class Settings {
public:
    Settings() : stream(new VexilHorolan::PersistStreamSettings(&owner)) { stream->AddRef(); }
    ~Settings() { stream->Release(); }
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    HRESULT Load(const Bytes& bytes) {
        MemoryStream memory(bytes);
        return stream->Load(memory.Stream());
    }
    Bytes Save() {
        MemoryStream memory;
        EXPECT_EQ(stream->Save(memory.Stream(), TRUE), S_OK);
        return memory.Contents();
    }
    VexilHorolan::PersistStreamSettings* operator->() { return stream; }

    FakeOwner owner;
    VexilHorolan::PersistStreamSettings* stream;
};

std::string Hex(const Bytes& bytes, size_t first = 0, size_t count = std::string::npos);
