// An IStream over bytes in memory whose access mode, write capacity and failures the test sets, and which
// counts the calls it gets.
#pragma once

#include <objidl.h>

#include <algorithm>
#include <string>

class TestStream : public IStream {
public:
    explicit TestStream(DWORD mode, std::string bytes = {}) : mode(mode), bytes(std::move(bytes)) {}

    // Only reported through Stat; Read and Write do not check it.
    DWORD mode;
    std::string bytes;
    // Shared by Read, Write and Seek. It may lie past the end: Read then gets nothing, and Write
    // fills the gap with zero bytes.
    unsigned long long position = 0;
    // Writes take at most this many bytes in all; the rest is refused with a short count.
    std::size_t writeRoom = std::string::npos;
    bool failStat = false;
    bool failSeek = false;
    bool failRead = false;
    // The three counters go up before any failure is considered, so refused calls count as well.
    int reads = 0;
    int writes = 0;
    int seeks = 0;
    LONG refs = 1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IStream) ||
            IsEqualIID(iid, IID_ISequentialStream)) {
            *object = this;
            // The caller receives a reference of its own, as COM requires.
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    // Never deletes the object, so it may live on the stack and a test can look at refs
    // afterwards.
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }

    HRESULT STDMETHODCALLTYPE Read(void* out, ULONG count, ULONG* read) override {
        ++reads;
        if (failRead)
            return STG_E_READFAULT;
        // The comparison comes first because the unsigned subtraction would wrap for a position
        // past the end.
        std::size_t n = position < bytes.size() ? std::min<std::size_t>(count, bytes.size() - position) : 0;
        std::copy_n(bytes.data() + position, n, static_cast<char*>(out));
        position += n;
        if (read)
            *read = static_cast<ULONG>(n);
        // With 2 bytes left, a request for 4 delivers 2 and returns S_FALSE.
        return n < count ? S_FALSE : S_OK;
    }
    HRESULT STDMETHODCALLTYPE Write(const void* in, ULONG count, ULONG* written) override {
        ++writes;
        std::size_t n = std::min<std::size_t>(count, writeRoom);
        // npos stands for unlimited room and must not be counted down. With room for 5, a write of
        // 8 stores 5, reports 5 and returns STG_E_MEDIUMFULL.
        if (writeRoom != std::string::npos)
            writeRoom -= n;
        if (bytes.size() < position + n)
            bytes.resize(position + n);
        std::copy_n(static_cast<const char*>(in), n, bytes.begin() + position);
        position += n;
        if (written)
            *written = static_cast<ULONG>(n);
        return n < count ? STG_E_MEDIUMFULL : S_OK;
    }
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* now) override {
        ++seeks;
        long long base = origin == STREAM_SEEK_SET ? 0 : origin == STREAM_SEEK_CUR ? position : bytes.size();
        // A target before the first byte is refused and the position stays; one past the end is
        // accepted.
        if (failSeek || base + move.QuadPart < 0)
            return STG_E_INVALIDFUNCTION;
        position = base + move.QuadPart;
        if (now)
            now->QuadPart = position;
        return S_OK;
    }
    // Leaves the position alone, so after a cut it can lie past the end.
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override {
        bytes.resize(size.QuadPart);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* statistics, DWORD) override {
        if (failStat)
            return E_FAIL;
        *statistics = STATSTG{};
        // Only mode and size are filled in; the name stays null, so the caller has none to free.
        statistics->grfMode = mode;
        statistics->cbSize.QuadPart = bytes.size();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }
};
