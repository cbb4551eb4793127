// Bytes for the readers: little-endian words, a buffer to read from, and a COM stream in memory.
#pragma once

#include <objidl.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>

namespace Fuzz {

// Each word is stored lowest byte first by shifting, whatever the byte order of the machine:
// 0x01020304 becomes the bytes 04 03 02 01.
inline std::string Words(std::initializer_list<std::uint32_t> words) {
    std::string image;
    for (std::uint32_t w : words) {
        for (int i = 0; i < 4; ++i)
            image += static_cast<char>((w >> (8 * i)) & 0xFF);
    }
    return image;
}

// The buffer keeps its own copy of the image, so the argument may be a temporary. It is opened for
// input only.
inline std::stringbuf ReadBuffer(const std::string& image) {
    return std::stringbuf(image, std::ios_base::in | std::ios_base::binary);
}

// A readable and writable IStream over bytes, not reference-counted: it lives on its creator's stack.
class MemoryIStream : public IStream {
public:
    explicit MemoryIStream(std::string bytes = {}) : bytes(std::move(bytes)) {}

    std::string bytes;

    // The three interfaces lie on one inheritance line, so the same pointer serves for each of
    // them. No reference is added, as the counts are fixed.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IStream) ||
            IsEqualIID(iid, IID_ISequentialStream)) {
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Fixed answers: Release never reports zero and never deletes, which an object on the stack
    // could not survive.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Read(void* out, ULONG count, ULONG* read) override {
        // Reads what is left when less than count remains: with 10 bytes, position 8 and count 4,
        // n is 2 and the answer is S_FALSE.
        const std::size_t n = position_ < bytes.size() ? std::min<std::size_t>(count, bytes.size() - position_) : 0;
        bytes.copy(static_cast<char*>(out), n, position_);
        position_ += n;
        if (read)
            *read = static_cast<ULONG>(n);
        return n < count ? S_FALSE : S_OK;
    }
    HRESULT STDMETHODCALLTYPE Write(const void* in, ULONG count, ULONG* written) override {
        // Grows the bytes only when the write passes their end: 4 bytes written at position 8 of
        // 10 make 12. Within the end it overwrites in place and keeps the tail.
        if (bytes.size() < position_ + count)
            bytes.resize(position_ + count);
        bytes.replace(position_, count, static_cast<const char*>(in), count);
        position_ += count;
        if (written)
            *written = count;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* now) override {
        long long base = origin == STREAM_SEEK_SET ? 0 : origin == STREAM_SEEK_CUR ? static_cast<long long>(position_)
                                                                                  : static_cast<long long>(bytes.size());
        // Refused before the position changes, so a failed seek leaves it alone. With 10 bytes, a
        // move of -4 from the end gives 6, and -11 is refused.
        if (origin > STREAM_SEEK_END || base + move.QuadPart < 0)
            return STG_E_INVALIDFUNCTION;
        position_ = static_cast<std::size_t>(base + move.QuadPart);
        if (now)
            now->QuadPart = position_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return S_OK; }
    // The name stays null whatever the flag asks, so the caller has no string to free.
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD) override {
        *stat = STATSTG{};
        stat->type = STGTY_STREAM;
        stat->cbSize.QuadPart = bytes.size();
        stat->grfMode = STGM_READWRITE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }

private:
    // Shared by Read and Write: what was just written is read back only after a Seek to its start.
    std::size_t position_ = 0;
};

} // namespace Fuzz
