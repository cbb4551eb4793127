// A lock bytes in memory for the storage tests: it records every call, and a test can make any call fail
// or transfer less than asked.
#pragma once

#include <objidl.h>

#include <cstdint>
#include <functional>
#include <vector>

class RecordingLockBytes : public ILockBytes {
public:
    enum class Call { ReadAt, WriteAt, Flush, SetSize, LockRegion, UnlockRegion, Stat };

    struct Record {
        Call call;
        std::uint64_t offset;           // ReadAt and WriteAt: the offset; SetSize: the size
        std::vector<std::uint8_t> data; // WriteAt: the bytes written
        ULONG count;
        HRESULT result;
    };

    // Asked before each call with its kind, offset and count; a failure code fails the call, and the count
    // may be lowered for a short transfer.
    using Fault = std::function<HRESULT(Call call, std::uint64_t offset, ULONG& count)>;

    RecordingLockBytes() = default;
    explicit RecordingLockBytes(std::vector<std::uint8_t> image) : bytes(std::move(image)) {}
    // Records the calls made to another lock bytes, whose bytes start as image; bytes follows its writes.
    RecordingLockBytes(ILockBytes* inner, std::vector<std::uint8_t> image)
        : bytes(std::move(image)), forward(inner) {}
    virtual ~RecordingLockBytes() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE ReadAt(ULARGE_INTEGER offset, void* buffer, ULONG count, ULONG* read) override;
    HRESULT STDMETHODCALLTYPE WriteAt(ULARGE_INTEGER offset, const void* buffer, ULONG count,
                                      ULONG* written) override;
    HRESULT STDMETHODCALLTYPE Flush() override;
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override;
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override;
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override;
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flag) override;

    std::size_t CountCalls(Call call) const;

    std::vector<std::uint8_t> bytes;
    std::vector<Record> log;
    Fault fault;
    ILockBytes* forward = nullptr; // the lock bytes that serves the calls, when not these bytes
    bool recordReads = false;      // reads are many; they are logged only when asked
    ULONG references = 1;          // the test's own reference; the object is not deleted at 0
};
