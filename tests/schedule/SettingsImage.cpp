/*
 * Builds settings streams byte by byte, without the code under test, and carries them through real
 * COM streams. The StreamImage methods append little-endian fields to one buffer and return the
 * builder, so the order of the chained calls is the layout. CurrentLayoutStream and
 * OldLayoutStream use it to lay out whole streams. MemoryStream puts such bytes into a compound
 * file in memory and reads back what a save left there.
 */
#include "tests/schedule/SettingsImage.h"

#include <cstdio>
#include <cstring>

namespace {
// Compound files open their streams with exclusive sharing only, so this mode serves both the
// storage and the stream in it.
constexpr DWORD Mode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
} // namespace

StreamImage& StreamImage::Word(unsigned long value) {
    // Low byte first: 0x5513AAAA becomes AA AA 13 55.
    for (int i = 0; i < 4; ++i)
        bytes_.push_back(static_cast<unsigned char>(value >> (8 * i)));
    return *this;
}

StreamImage& StreamImage::Double(double value) {
    unsigned char raw[8];
    // Copying the raw bytes keeps NaN and -0 bit for bit.
    std::memcpy(raw, &value, 8);
    bytes_.insert(bytes_.end(), raw, raw + 8);
    return *this;
}

StreamImage& StreamImage::Text(const std::wstring& text) {
    const unsigned long units = static_cast<unsigned long>(text.size()) + 1;
    // The check is the count negated modulo 2^32: "Night run" has 9 characters, so 10 units and
    // the check 0xFFFFFFF6.
    Word(0x80000001).Word(units).Word(0 - units);
    for (wchar_t c : text) {
        bytes_.push_back(static_cast<unsigned char>(c));
        bytes_.push_back(static_cast<unsigned char>(c >> 8));
    }
    bytes_.push_back(0);
    bytes_.push_back(0);
    return *this;
}

StreamImage& StreamImage::OldText(const std::string& text) {
    Word(static_cast<unsigned long>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
}

StreamImage& StreamImage::Bits(bool fill, const std::vector<unsigned long>& words) {
    const unsigned long count = static_cast<unsigned long>(words.size());
    // The count is followed by its negation, as in a text; fill is stored as a word of all ones or
    // zero.
    Word(1).Word(fill ? 0xFFFFFFFF : 0).Word(count).Word(0 - count);
    for (unsigned long word : words)
        Word(word);
    return *this;
}

MemoryStream::MemoryStream(const Bytes& bytes) {
    CreateILockBytesOnHGlobal(nullptr, TRUE, &lockBytes_);
    StgCreateDocfileOnILockBytes(lockBytes_, Mode, 0, &storage_);
    storage_->CreateStream(L"Settings", Mode, 0, 0, &stream_);
    ULONG written = 0;
    // Writing leaves the position at the end, which is why Stream() seeks back before handing the
    // stream out.
    if (!bytes.empty())
        stream_->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
}

MemoryStream::~MemoryStream() {
    Close();
    storage_->Release();
    lockBytes_->Release();
}

void MemoryStream::Close() {
    if (stream_)
        stream_->Release();
    stream_ = nullptr;
}

// The pointer is borrowed: no reference is added, and it dies with this object or at the next
// ReadOnlyStream().
IStream* MemoryStream::Stream() {
    LARGE_INTEGER start{};
    stream_->Seek(start, STREAM_SEEK_SET, nullptr);
    return stream_;
}

IStream* MemoryStream::ReadOnlyStream() {
    // An exclusively opened stream cannot be opened a second time, so the writable one must go
    // first.
    Close();
    storage_->OpenStream(L"Settings", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream_);
    return stream_;
}

Bytes MemoryStream::Contents() {
    STATSTG statistics{};
    stream_->Stat(&statistics, STATFLAG_NONAME);
    Bytes bytes(static_cast<size_t>(statistics.cbSize.QuadPart));
    ULONG read = 0;
    if (!bytes.empty())
        Stream()->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    bytes.resize(read);
    return bytes;
}

Bytes CurrentLayoutStream(unsigned long version, bool header) {
    StreamImage image;
    if (header)
        image.Word(HeaderWord);
    image.Int(version).Bool(false).Int(1).Word(1).Int(0).Int(0);
    auto text = [&](const char* value) {
        if (header)
            image.Text(std::wstring(value, value + std::strlen(value)));
        else
            image.OldText(value);
    };
    image.Int(0);
    text("Night run");
    image.Bool(false).Double(3.3).Double(60.0).Int(2).Int(0);
    text("1");
    image.Double(600.0).Int(3).Int(0);
    text("10");
    image.Double(0.0).Double(0.0).Bool(false).Double(0.0).Double(0.0).Double(0.0).Double(0.0);
    image.Bool(true).Int(1).Bool(false).Bool(false).Bool(false);
    // Each option is present only from its version on, so a reader that misjudges the version
    // misreads the fields after it.
    if (version >= 5)
        image.Bool(true);
    if (version >= 7)
        image.Bool(false);
    image.Int(0).Bits(false, {0}).Int(42);
    for (int i = 0; i < 8; ++i)
        image.Bool(i == 0);
    for (int i = 0; i < 8; ++i)
        image.Int(11 + i);
    if (version >= 6) {
        for (int i = 0; i < 8; ++i)
            text(("C:\\data\\d" + std::to_string(i) + ".zelvxl").c_str());
    }
    return image.Get();
}

Bytes OldLayoutStream(unsigned long version, bool fill, const std::vector<unsigned long>& words) {
    StreamImage image;
    image.Word(HeaderWord).Int(version).Int(0).Bool(true).Int(0).Bool(true).Word(1).Int(0).Int(1);
    image.Int(1);
    // Version 2 stores one bare word and ignores fill, so words must not be empty.
    if (version == 2)
        image.Word(words[0]);
    else
        image.Bits(fill, words);
    image.Text(L"Old schedule").Double(600.0).Int(2).Int(5).Text(L"10").Double(7200.0).Int(4).Int(6);
    image.Text(L"2").Double(10.0).Double(20.0).Int(3).Bool(true);
    image.Double(3600.0).Double(ZoneOffset).Double(7200.0).Double(ZoneOffset);
    return image.Get();
}

std::string Hex(const Bytes& bytes, size_t first, size_t count) {
    std::string text;
    // Comparing i - first with count avoids the overflow of first + count when count is npos.
    for (size_t i = first; i < bytes.size() && i - first < count; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        text += pair;
    }
    return text;
}
