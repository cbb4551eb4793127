// Opening a named stream of a storage.
#include "utility/StorageStreamBuf.h"

#include "utility/String.h"

namespace {
enum class How { OpenOnly, CreateOnly, CreateReplacing, OpenOrCreate };

IStream* OpenOrCreate(IStorage* storage, const wchar_t* name, DWORD access, How how) {
    IStream* stream = nullptr;
    if (how == How::OpenOnly || how == How::OpenOrCreate) {
        if (SUCCEEDED(storage->OpenStream(name, nullptr, access, 0, &stream)) && stream)
            return stream;
        stream = nullptr;
        if (how == How::OpenOnly)
            return nullptr;
    }
    if (how == How::CreateReplacing)
        access |= STGM_CREATE;
    if (SUCCEEDED(storage->CreateStream(name, access, 0, 0, &stream)))
        return stream;
    return nullptr;
}
} // namespace

StorageStreamBuf* StorageStreamBuf::Open(IStorage* storage, const char* name, int mode, int flags) {
    if (!name)
        return nullptr;
    return Open(storage, ZEL::String(name).c_str(), mode, flags);
}

// Output without input, at-end or append replaces the stream (truncate). Output opens the stream, or creates
// it when it does not exist; truncation creates it anew. Input alone only opens. The flags narrow this to
// creating only or opening only.
StorageStreamBuf* StorageStreamBuf::Open(IStorage* storage, const wchar_t* name, int mode, int flags) {
    if (open_ || !storage || mode == 0 || !name || !*name)
        return nullptr;
    DWORD access = STGM_SHARE_EXCLUSIVE;
    How how = How::OpenOnly;
    if (mode & Out) {
        if (!(mode & (In | AtEnd | Append)))
            mode |= Truncate;
        access |= (mode & In) ? STGM_READWRITE : STGM_WRITE;
        how = (flags & CreateOnly) ? How::CreateOnly
              : (flags & OpenOnly) ? How::OpenOnly
              : (mode & Truncate)  ? How::CreateReplacing
                                   : How::OpenOrCreate;
    } else if (mode & In) {
        access |= STGM_READ;
    } else {
        return nullptr;
    }
    IStream* stream = OpenOrCreate(storage, name, access, how);
    if (!stream)
        return nullptr;
    stream_ = stream;
    position_ = 0;
    if ((mode & AtEnd) && FAILED(SeekStream(0, STREAM_SEEK_END))) {
        stream_ = nullptr;
        stream->Release();
        return nullptr;
    }
    mode_ = mode;
    open_ = true;
    DiscardAreas();
    return this;
}
