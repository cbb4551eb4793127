/*
 * Keeps two lists for a document: the streams that extensions attached, and the saved bytes, by
 * class, that no stream has taken yet. Attach and GiveBack take bytes off the second list, load
 * them into a stream of the same class and put that stream on the first list. Writers covers both
 * lists, so the data of an extension that never showed up survive the next save.
 */
#include "host/vexil/documents/ExtensionStreams.h"
#include "utility/ComRef.h"

#include <algorithm>

namespace {

GUID ClassOf(IPersistStream* stream) {
    CLSID clsid = GUID_NULL;
    // A stream that cannot name its class is filed under GUID_NULL.
    if (FAILED(stream->GetClassID(&clsid)))
        clsid = GUID_NULL;
    return clsid;
}

} // namespace

// The data go into a stream of a compound file in memory, which reports its real access mode as readers
// expect; the stream lives only as long as its storage.
HRESULT ExtensionStreams::Load(IPersistStream* stream, const std::vector<BYTE>& bytes) {
    constexpr DWORD mode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    // Locals are destroyed in reverse order, so the stream goes before its storage and the storage
    // before the bytes under it.
    ZEL::ComRef<ILockBytes> lockBytes;
    ZEL::ComRef<IStorage> storage;
    ZEL::ComRef<IStream> memory;
    HRESULT hr = CreateILockBytesOnHGlobal(nullptr, TRUE, lockBytes.Out());
    if (SUCCEEDED(hr))
        hr = StgCreateDocfileOnILockBytes(lockBytes.Get(), mode, 0, storage.Out());
    if (SUCCEEDED(hr))
        hr = storage->CreateStream(L"Data", mode, 0, 0, memory.Out());
    ULONG written = 0;
    if (SUCCEEDED(hr))
        hr = memory->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    // Writing leaves the position at the end of the data; without going back to the start the
    // reader would find nothing.
    LARGE_INTEGER start{};
    if (SUCCEEDED(hr))
        hr = memory->Seek(start, STREAM_SEEK_SET, nullptr);
    return FAILED(hr) ? hr : stream->Load(memory.Get());
}

bool ExtensionStreams::TakeSaved(const GUID& clsid, std::vector<BYTE>& bytes) {
    // Takes the first entry of the class, so two entries of one class are handed out one by one,
    // in list order.
    auto saved = std::find_if(saved_.begin(), saved_.end(),
                              [&](const SavedStream& s) { return IsEqualGUID(s.clsid, clsid); });
    if (saved == saved_.end())
        return false;
    // The bytes are moved out before the erase, which ends the iterator's validity.
    bytes = std::move(saved->bytes);
    saved_.erase(saved);
    return true;
}

HRESULT ExtensionStreams::Attach(IPersistStream* stream, std::wstring& name) {
    if (!stream)
        return E_POINTER;
    // The same pointer is kept only once: a second call takes no further reference and leaves name
    // as it was.
    for (const Attached& attached : attached_)
        if (attached.stream == stream)
            return S_FALSE;
    GUID clsid = ClassOf(stream);
    std::vector<BYTE> bytes;
    if (TakeSaved(clsid, bytes))
        Load(stream, bytes);
    stream->AddRef();
    attached_.push_back({stream, clsid});
    // A class id in braces has 38 characters, and with the closing null it needs 39.
    wchar_t text[40] = {};
    StringFromGUID2(clsid, text, 40);
    name = text;
    return S_OK;
}

HRESULT ExtensionStreams::GiveBack(IPersistStream* stream) {
    if (!stream)
        return E_POINTER;
    GUID clsid = ClassOf(stream);
    std::vector<BYTE> bytes;
    if (!TakeSaved(clsid, bytes))
        return S_FALSE;
    // The result of loading is what the caller gets; the stream is attached whether loading worked
    // or not.
    HRESULT hr = Load(stream, bytes);
    std::wstring name;
    Attach(stream, name);
    return hr;
}

// The writers only borrow: they hold plain pointers to the attached streams and to the bytes in
// saved_. Run them before either list changes, thus before Clear, Adopt, Attach or GiveBack.
std::vector<StreamWriter> ExtensionStreams::Writers(bool clearDirty) const {
    std::vector<StreamWriter> writers;
    for (const Attached& attached : attached_) {
        IPersistStream* stream = attached.stream;
        writers.push_back(
            {attached.clsid, [stream, clearDirty](IStream* out) { return stream->Save(out, clearDirty); }});
    }
    for (const SavedStream& saved : saved_) {
        const std::vector<BYTE>* bytes = &saved.bytes;
        writers.push_back({saved.clsid, [bytes](IStream* out) {
                               ULONG written = 0;
                               HRESULT hr =
                                   out->Write(bytes->data(), static_cast<ULONG>(bytes->size()), &written);
                               // A write that reports success but stores too little, say 10 of 12
                               // bytes, becomes an error.
                               return FAILED(hr) ? hr : written == bytes->size() ? S_OK : STG_E_WRITEFAULT;
                           }});
    }
    return writers;
}

bool ExtensionStreams::AnyDirty() const {
    return std::any_of(attached_.begin(), attached_.end(),
                       [](const Attached& attached) { return attached.stream->IsDirty() == S_OK; });
}

void ExtensionStreams::Clear() {
    // The list is emptied before the first Release, so a stream that calls back while it is
    // released finds nothing attached.
    std::vector<Attached> attached;
    attached.swap(attached_);
    for (const Attached& entry : attached)
        entry.stream->Release();
    saved_.clear();
}
