/*
 * Saves and loads a document as a compound file with one content stream and a sub-storage for
 * extension streams. Write fills a temporary file, commits it and then moves it over the target;
 * the extension streams are written by callbacks and listed in an index. Read goes the other way,
 * from content to index to the named streams, and gives the caller nothing until all of it has
 * been decoded. The index layout is shared by WriteExtensions and ReadExtensions, so the two must
 * change together.
 */
#include "host/vexil/documents/DataFile.h"
#include "host/vexil/documents/ByteCoding.h"
#include "host/vexil/documents/ContentCoding.h"
#include "utility/ComRef.h"

namespace {

// These names are part of the file format; with a changed name, files saved earlier no longer load
// fully.
const wchar_t ContentStream[] = L"Content";
const wchar_t ExtensionStorage[] = L"Extensions";
const wchar_t IndexStream[] = L"Index";
// 256 shifted left by 20 is 268,435,456 bytes, which also fits the ULONG that IStream::Read takes.
constexpr ULONGLONG MaxStreamBytes = 256ull << 20;
constexpr DWORD CreateMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
// Compound files require exclusive sharing for streams and storages opened inside a parent, even
// for reading.
constexpr DWORD ChildReadMode = STGM_READ | STGM_SHARE_EXCLUSIVE;

std::wstring ErrorText(HRESULT hr) {
    wchar_t text[16];
    // An HRESULT such as 0x80030005 takes ten characters and a terminator, well within the 16.
    swprintf(text, 16, L"0x%08lX", static_cast<unsigned long>(hr));
    return text;
}

HRESULT WriteBytes(IStorage* storage, const wchar_t* name, const std::vector<BYTE>& bytes) {
    ZEL::ComRef<IStream> stream;
    HRESULT hr = storage->CreateStream(name, CreateMode, 0, 0, stream.Out());
    if (FAILED(hr))
        return hr;
    ULONG written = 0;
    hr = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    // A stream may accept fewer bytes than asked without failing, so a short count is turned into
    // an error.
    return FAILED(hr) ? hr : written == bytes.size() ? S_OK : STG_E_WRITEFAULT;
}

bool ReadBytes(IStorage* storage, const wchar_t* name, std::vector<BYTE>& bytes) {
    ZEL::ComRef<IStream> stream;
    STATSTG stat{};
    // The size is checked before the buffer is allocated, so a damaged or huge stream cannot
    // demand more than the limit.
    if (FAILED(storage->OpenStream(name, nullptr, ChildReadMode, 0, stream.Out())) ||
        FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart > MaxStreamBytes)
        return false;
    bytes.resize(static_cast<size_t>(stat.cbSize.QuadPart));
    ULONG read = 0;
    return SUCCEEDED(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) &&
           read == bytes.size();
}

// Index 0 gives S1, index 1 gives S2. The reader takes names from the index and does not rebuild
// them.
std::wstring StreamName(size_t index) {
    return L"S" + std::to_wstring(index + 1);
}

HRESULT WriteExtensions(IStorage* root, const std::vector<StreamWriter>& streams) {
    ZEL::ComRef<IStorage> storage;
    HRESULT hr = root->CreateStorage(ExtensionStorage, CreateMode, 0, 0, storage.Out());
    if (FAILED(hr))
        return hr;
    // Layout: the number of streams, then for each its class and its name, in the order written.
    ByteWriter index;
    index.Put(static_cast<ULONG>(streams.size()));
    for (size_t i = 0; i < streams.size(); ++i) {
        index.Put(streams[i].clsid);
        index.PutText(StreamName(i));
        ZEL::ComRef<IStream> stream;
        hr = storage->CreateStream(StreamName(i).c_str(), CreateMode, 0, 0, stream.Out());
        if (FAILED(hr) || FAILED(hr = streams[i].write(stream.Get())))
            return hr;
    }
    return WriteBytes(storage.Get(), IndexStream, index.Bytes());
}

bool ReadExtensions(IStorage* root, std::vector<SavedStream>& streams) {
    ZEL::ComRef<IStorage> storage;
    if (FAILED(root->OpenStorage(ExtensionStorage, nullptr, ChildReadMode, nullptr, 0, storage.Out())))
        return true; // a file without extension streams
    std::vector<BYTE> indexBytes;
    if (!ReadBytes(storage.Get(), IndexStream, indexBytes))
        return false;
    ByteReader index(indexBytes);
    // The argument is 16 + 4 = 20 bytes, the size of a GUID and a ULONG.
    ULONG count = index.GetCount(sizeof(GUID) + sizeof(ULONG));
    for (ULONG i = 0; i < count && index.Ok(); ++i) {
        SavedStream saved{index.Get<GUID>(), {}};
        std::wstring name = index.GetText();
        // 31 characters is the longest name a compound file allows for an element.
        if (!index.Ok() || name.empty() || name.size() > 31 ||
            !ReadBytes(storage.Get(), name.c_str(), saved.bytes))
            return false;
        streams.push_back(std::move(saved));
    }
    // Bytes left over after the last entry mean that the index does not match its count, so the
    // file is rejected.
    return index.Ok() && index.Left() == 0;
}

} // namespace

bool DataFile::Write(const std::wstring& path, const DocumentContent& content,
                     const std::vector<StreamWriter>& streams, std::wstring& error) {
    std::wstring temporary = path + L".saving";
    HRESULT hr;
    {
        // The block ends the storage's life before the move: while root holds the temporary file
        // open exclusively, it cannot be renamed.
        ZEL::ComRef<IStorage> root;
        hr = StgCreateDocfile(temporary.c_str(), CreateMode, 0, root.Out());
        if (SUCCEEDED(hr))
            hr = WriteBytes(root.Get(), ContentStream, EncodeContent(content));
        if (SUCCEEDED(hr))
            hr = WriteExtensions(root.Get(), streams);
        if (SUCCEEDED(hr))
            hr = root->Commit(STGC_DEFAULT);
    }
    if (SUCCEEDED(hr) && !MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
        hr = HRESULT_FROM_WIN32(GetLastError());
    // hr already holds the first failure, so the text names that cause whatever the deletion does.
    if (FAILED(hr)) {
        DeleteFileW(temporary.c_str());
        error = L"the data file " + path + L" cannot be written (" + ErrorText(hr) + L")";
        return false;
    }
    return true;
}

bool DataFile::Read(const std::wstring& path, DocumentContent& content, std::vector<SavedStream>& streams,
                    std::wstring& error) {
    ZEL::ComRef<IStorage> root;
    HRESULT hr = StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, root.Out());
    if (FAILED(hr)) {
        error = L"the data file " + path + L" cannot be opened (" + ErrorText(hr) + L")";
        return false;
    }
    // Decoding goes into locals that are moved out at the end, so a failed read leaves the
    // caller's content and streams untouched.
    std::vector<BYTE> bytes;
    std::vector<SavedStream> readStreams;
    DocumentContent readContent;
    if (!ReadBytes(root.Get(), ContentStream, bytes) || !DecodeContent(bytes, readContent) ||
        !ReadExtensions(root.Get(), readStreams)) {
        error = L"the file " + path + L" is not a sound Vexil data file";
        return false;
    }
    content = std::move(readContent);
    streams = std::move(readStreams);
    return true;
}
