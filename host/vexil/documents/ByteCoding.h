// Little-endian values in a byte buffer, as the host's data files keep them. The reader never reads past
// its buffer: a short or damaged buffer makes it fail, and every later read then fails too.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

class ByteWriter {
public:
    template <class T> void Put(T value) {
        const BYTE* bytes = reinterpret_cast<const BYTE*>(&value);
        bytes_.insert(bytes_.end(), bytes, bytes + sizeof value);
    }
    void PutText(const std::wstring& text) {
        Put(static_cast<ULONG>(text.size()));
        const BYTE* bytes = reinterpret_cast<const BYTE*>(text.data());
        bytes_.insert(bytes_.end(), bytes, bytes + text.size() * sizeof(wchar_t));
    }
    const std::vector<BYTE>& Bytes() const { return bytes_; }

private:
    std::vector<BYTE> bytes_;
};

class ByteReader {
public:
    explicit ByteReader(const std::vector<BYTE>& bytes) : bytes_(bytes) {}

    template <class T> T Get() {
        T value{};
        if (!Take(&value, sizeof value))
            value = T{};
        return value;
    }
    std::wstring GetText() {
        ULONG count = Get<ULONG>();
        if (!ok_ || count > Left() / sizeof(wchar_t)) {
            ok_ = false;
            return {};
        }
        std::wstring text(count, L'\0');
        Take(text.data(), count * sizeof(wchar_t));
        return text;
    }
    // A count of items of at least itemSize bytes each, refused when the rest cannot hold that many.
    ULONG GetCount(size_t itemSize) {
        ULONG count = Get<ULONG>();
        if (count > Left() / itemSize)
            ok_ = false;
        return ok_ ? count : 0;
    }
    size_t Left() const { return bytes_.size() - position_; }
    bool Ok() const { return ok_; }
    void Fail() { ok_ = false; }

private:
    bool Take(void* out, size_t size) {
        if (!ok_ || size > Left()) {
            ok_ = false;
            return false;
        }
        std::memcpy(out, bytes_.data() + position_, size);
        position_ += size;
        return true;
    }

    const std::vector<BYTE>& bytes_;
    size_t position_ = 0;
    bool ok_ = true;
};
