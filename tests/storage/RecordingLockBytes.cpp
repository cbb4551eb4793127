/*
 * Serves ILockBytes calls from a byte vector, or from the lock bytes in forward when one is set,
 * and keeps a log that tests can inspect. Reads, writes, flushes and size changes first ask the
 * fault function, and a failure code from it stops the call before forward or the vector is
 * touched. Successful writes and size changes also go into the vector, so it follows what forward
 * was given. Region locks succeed without asking the fault or logging.
 */
#include "tests/storage/RecordingLockBytes.h"

#include <algorithm>
#include <cstring>

HRESULT RecordingLockBytes::QueryInterface(REFIID iid, void** out) {
    if (iid == IID_IUnknown || iid == IID_ILockBytes) {
        *out = static_cast<ILockBytes*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG RecordingLockBytes::Release() {
    return --references;
}

HRESULT RecordingLockBytes::ReadAt(ULARGE_INTEGER offset, void* buffer, ULONG count, ULONG* read) {
    // The fault takes count by reference, so a count it lowers limits the transfer below, and the
    // caller sees S_OK with fewer bytes.
    HRESULT hr = fault ? fault(Call::ReadAt, offset.QuadPart, count) : S_OK;
    ULONG done = 0;
    if (SUCCEEDED(hr) && forward != nullptr) {
        hr = forward->ReadAt(offset, buffer, count, &done);
    } else if (SUCCEEDED(hr) && offset.QuadPart < bytes.size()) {
        // With 10 bytes held, offset 8 and count 5 give min(5, 2) = 2. At or past the end this
        // branch is skipped, so done stays 0 with S_OK.
        done = static_cast<ULONG>(std::min<std::uint64_t>(count, bytes.size() - offset.QuadPart));
        std::memcpy(buffer, bytes.data() + offset.QuadPart, done);
    }
    if (read != nullptr) {
        *read = done;
    }
    if (recordReads) {
        log.push_back({Call::ReadAt, offset.QuadPart, {}, done, hr});
    }
    return hr;
}

HRESULT RecordingLockBytes::WriteAt(ULARGE_INTEGER offset, const void* buffer, ULONG count, ULONG* written) {
    HRESULT hr = fault ? fault(Call::WriteAt, offset.QuadPart, count) : S_OK;
    ULONG done = 0;
    if (SUCCEEDED(hr) && forward != nullptr) {
        hr = forward->WriteAt(offset, buffer, count, &done);
    }
    if (SUCCEEDED(hr)) {
        // Only the bytes that forward reports as taken enter the vector. When the offset lies past
        // the end, resize fills the gap with zeros.
        done = forward != nullptr ? done : count;
        if (bytes.size() < offset.QuadPart + done) {
            bytes.resize(offset.QuadPart + done);
        }
        std::memcpy(bytes.data() + offset.QuadPart, buffer, done);
    }
    if (written != nullptr) {
        *written = done;
    }
    const auto* data = static_cast<const std::uint8_t*>(buffer);
    log.push_back({Call::WriteAt, offset.QuadPart, std::vector<std::uint8_t>(data, data + done), done, hr});
    return hr;
}

HRESULT RecordingLockBytes::Flush() {
    // Fault binds its count to a reference, so a variable is needed even where the call has no
    // count.
    ULONG none = 0;
    HRESULT hr = fault ? fault(Call::Flush, 0, none) : S_OK;
    if (SUCCEEDED(hr) && forward != nullptr) {
        hr = forward->Flush();
    }
    log.push_back({Call::Flush, 0, {}, 0, hr});
    return hr;
}

HRESULT RecordingLockBytes::SetSize(ULARGE_INTEGER size) {
    ULONG none = 0;
    HRESULT hr = fault ? fault(Call::SetSize, size.QuadPart, none) : S_OK;
    if (SUCCEEDED(hr) && forward != nullptr) {
        hr = forward->SetSize(size);
    }
    if (SUCCEEDED(hr)) {
        bytes.resize(size.QuadPart);
    }
    log.push_back({Call::SetSize, size.QuadPart, {}, 0, hr});
    return hr;
}

HRESULT RecordingLockBytes::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
    return S_OK;
}

HRESULT RecordingLockBytes::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
    return S_OK;
}

HRESULT RecordingLockBytes::Stat(STATSTG* stat, DWORD) {
    ULONG none = 0;
    HRESULT hr = fault ? fault(Call::Stat, 0, none) : S_OK;
    *stat = {};
    stat->type = STGTY_LOCKBYTES;
    // The size comes from the vector even when forward is set.
    stat->cbSize.QuadPart = bytes.size();
    return hr;
}

std::size_t RecordingLockBytes::CountCalls(Call call) const {
    return static_cast<std::size_t>(
        std::count_if(log.begin(), log.end(), [call](const Record& r) { return r.call == call; }));
}
