// The entry points, files of older versions, copies between files and direct pointers through streams.
#include "storage/IZELLockBytes.h"
#include "storage/ElementNames.h"
#include "tests/storage/StorageFiles.h"
#include "tests/storage/StorageImages.h"
#include "tests/storage/LargeIntegers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace ZEL::CompoundFile;

// Returns the address the storage's file is mapped at. Null stands for a file that is not mapped,
// but also for lock bytes that could not be had or do not offer IZELLockBytes, so a test for null
// needs a counterpart that gets an address. The cast is unchecked: storage must really be an
// IZELStorage.
void* MappedBase(IStorage* storage) {
    Ptr<ILockBytes> lockBytes;
    if (static_cast<IZELStorage*>(storage)->GetLockBytes(&lockBytes) != S_OK) {
        return nullptr;
    }
    Ptr<IZELLockBytes> zel;
    if (FAILED(lockBytes->QueryInterface(KYR::IidOf<IZELLockBytes>(), reinterpret_cast<void**>(&zel)))) {
        return nullptr;
    }
    return zel->GetMappedBase();
}

TEST(StorageEntryPoints, ATemporaryFileWithoutAPath) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    std::wstring path;
    {
        IZELStorage* root = nullptr;
        ASSERT_EQ(ZELStgCreateDocfile(nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, 0, &root), S_OK);
        STATSTG stat;
        ASSERT_EQ(root->Stat(&stat, STATFLAG_DEFAULT), S_OK);
        path = stat.pwcsName;
        // Stat allocates the name for its caller, so it is copied into path first and then freed
        // here.
        CoTaskMemFree(stat.pwcsName);
        EXPECT_EQ(stat.type, static_cast<DWORD>(STGTY_STORAGE));
        // The file was created with STGM_SHARE_EXCLUSIVE, so this reference has to go before the
        // path is opened again below.
        root->Release();
    }
    // The name begins after the last backslash. Without one, rfind gives npos, and npos + 1 wraps
    // to 0, which keeps the whole path.
    std::wstring name = path.substr(path.rfind(L'\\') + 1);
    EXPECT_EQ(name.substr(0, 3), L"zel") << path; // the stored path is lower case
    // GetTempPathW gives the folder in its own case, so it is lowered before it is compared with
    // the stored path.
    std::wstring lowerFolder = folder;
    for (auto& c : lowerFolder) {
        c = static_cast<wchar_t>(towlower(c));
    }
    EXPECT_EQ(path.substr(0, lowerFolder.size()), lowerFolder);
    // Releasing the storage does not delete the file, so the test can open it by name and has to
    // delete it itself at the end.
    EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    IZELStorage* reopened = nullptr;
    EXPECT_EQ(ZELStgOpenStorage(path.c_str(), STGM_READ, 0, 0, 0, &reopened), S_OK);
    reopened->Release();
    DeleteFileW(path.c_str());
}

TEST(StorageEntryPoints, OpeningFailuresAnswerCodes) {
    TempFolder folder;
    // A pointer that is neither null nor usable: the check for null after the call then proves
    // that the failing open cleared it. It must never be followed.
    IZELStorage* root = reinterpret_cast<IZELStorage*>(1);
    EXPECT_EQ(ZELStgOpenStorage((folder / L"none.zcf").c_str(), STGM_READ, 0, 0, 0, &root),
              HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(root, nullptr);
    HANDLE file =
        CreateFileW((folder / L"text.zcf").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    std::string junk(4096, 'j');
    DWORD n = 0;
    WriteFile(file, junk.data(), static_cast<DWORD>(junk.size()), &n, nullptr);
    CloseHandle(file);
    for (DWORD options : {DWORD(0), ZEL::MapTheFile}) {
        // The pass before left root null, so the marker is set again. Otherwise the second pass
        // would succeed even if the mapped open left root untouched.
        root = reinterpret_cast<IZELStorage*>(1);
        EXPECT_EQ(
            ZELStgOpenStorage((folder / L"text.zcf").c_str(), STGM_READ, options, 1 << 20, 1 << 16, &root),
            STG_E_INVALIDHEADER);
        EXPECT_EQ(root, nullptr);
    }
    EXPECT_EQ(ZELStgOpenStorageOnLockBytes(nullptr, STGM_READ, 0, &root), STG_E_INVALIDPOINTER);
    RecordingLockBytes empty;
    // Lock bytes that hold nothing get a different code from the file of junk above, which answers
    // STG_E_INVALIDHEADER.
    EXPECT_EQ(ZELStgOpenStorageOnLockBytes(&empty, STGM_READ, 0, &root), STG_E_OLDFORMAT);
    EXPECT_EQ(ZELStgCreateStorageOnLockBytes(&empty, STGM_READWRITE, 2, &root), STG_E_INVALIDPARAMETER);
}

TEST(StorageEntryPoints, CreatingOverAValidFileStartsEmpty) {
    StorageFile file(BackEnd::Memory);
    {
        Ptr<IStorage> root;
        ASSERT_EQ(file.Create(Direct, &root), S_OK);
        ASSERT_EQ(WriteStream(root, L"Old", 100, 1, Direct), S_OK);
    }
    Ptr<IStorage> fresh;
    ASSERT_EQ(file.Create(Direct, &fresh), S_OK);
    EXPECT_EQ(DescribeTree(fresh), "");
    // The new root is let go before the file is opened again, so the next description comes from
    // what was stored and not from the tree still held in memory.
    fresh.Reset();
    Ptr<IStorage> reopened;
    ASSERT_EQ(file.Open(STGM_READ, &reopened), S_OK);
    EXPECT_EQ(DescribeTree(reopened), "");
    Ptr<IStorage> created;
    // Opening with STGM_CREATE is the second way to start over: it has to give an empty tree just
    // as Create does.
    ASSERT_EQ(file.Open(STGM_READWRITE | STGM_CREATE, &created), S_OK);
    EXPECT_EQ(DescribeTree(created), "");
}

// A shift of 12 means clusters of 1 << 12 = 4096 bytes. The second open passes no shift, so the
// size it reports has to come from the file itself.
TEST(StorageEntryPoints, TheShiftOfANewFile) {
    for (BackEnd kind : AllBackEnds) {
        StorageFile file(kind);
        Ptr<IStorage> root;
        ASSERT_EQ(file.Create(Direct, &root, 12), S_OK);
        EXPECT_EQ(Impl(root).Allocator().ClusterSize(), 4096u) << BackEndName(kind);
        ASSERT_EQ(WriteStream(root, L"S", 10000, 1, Direct), S_OK);
        root.Reset();
        ASSERT_EQ(file.Open(STGM_READ, &root), S_OK);
        EXPECT_EQ(Impl(root).Allocator().ClusterSize(), 4096u);
        EXPECT_EQ(ReadStream(root, L"S") == Pattern(10000, 1), true);
    }
}

// Asking for a mapping is a wish and not a condition: the open succeeds, the mapped base is null,
// and the stream still reads back whole.
TEST(StorageEntryPoints, AFileTooLargeToMapIsOpenedPlainly) {
    StorageFile file(BackEnd::File);
    {
        Ptr<IStorage> root;
        ASSERT_EQ(file.Create(Direct, &root), S_OK);
        ASSERT_EQ(WriteStream(root, L"S", 3000, 1, Direct), S_OK);
    }
    HANDLE handle = CreateFileW(file.Path().c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    LARGE_INTEGER size;
    // 0x80000000 is 2 GB, so the file ends 4096 bytes beyond that. SetEndOfFile cuts or extends at
    // the file pointer, which is why the pointer is moved there first.
    size.QuadPart = 0x80000000ll + 4096;
    ASSERT_TRUE(SetFilePointerEx(handle, size, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(handle));
    CloseHandle(handle);
    IZELStorage* root = nullptr;
    ASSERT_EQ(ZELStgOpenStorage(file.Path().c_str(), STGM_READ, ZEL::MapTheFile, 1 << 20, 1 << 16, &root),
              S_OK);
    EXPECT_EQ(MappedBase(root), nullptr);
    EXPECT_TRUE(ReadStream(root, L"S") == Pattern(3000, 1));
    root->Release();

    // The counterpart: a small file on the mapped back end does have a base, so the null above
    // comes from the size and not from MappedBase failing in general.
    StorageFile mapped(BackEnd::Mapped);
    Ptr<IStorage> small;
    ASSERT_EQ(mapped.Create(Direct, &small), S_OK);
    EXPECT_NE(MappedBase(small), nullptr);
}

// A file of version 3: clusters from 1, the map in cluster 1, a root table of 128-byte records in
// cluster 2 holding one stream, whose five bytes lie in cluster 3.
Image OldFileImage() {
    Image image = OldVersionImage(2, 128);
    OldElementRecord stream = {};
    StoreName(stream.name, L"Old");
    stream.type = 2;
    // First and end cluster are the same because five bytes need just one cluster.
    stream.firstCluster = 3;
    stream.size = 5;
    stream.endCluster = 3;
    // Clusters are 1024 bytes, counted from 1 after the first 512 bytes, so cluster n starts at
    // 512 + (n - 1) * 1024. The table in cluster 2 lies at 1536, and the stream's bytes in cluster
    // 3 at 2560.
    Put(image, 512 + 1024, stream);
    std::memcpy(image.data() + 512 + 2 * 1024, "hello", 5);
    return image;
}

// Asking for write access to an old file is not refused when the storage or its stream is opened,
// but only at the call that would change something. Commit still answers S_OK, as there is nothing
// to write.
TEST(StorageEntryPoints, OlderFilesAreReadOnly) {
    RecordingLockBytes lockBytes(OldFileImage());
    IZELStorage* opened = nullptr;
    ASSERT_EQ(ZELStgOpenStorageOnLockBytes(&lockBytes, STGM_READWRITE, 0, &opened), S_OK);
    Ptr<IStorage> root;
    // The holder takes over the reference that the open call returned, so opened is not released
    // separately.
    root.p = opened;
    EXPECT_EQ(DescribeTree(root).substr(0, 8), "T Old 5 ");
    // The element is stored as Old and asked for as OLD: names are found without regard to case.
    EXPECT_EQ(ReadStream(root, L"OLD"), "hello");
    Ptr<IStream> stream;
    ASSERT_EQ(root->OpenStream(L"Old", nullptr, STGM_READWRITE, 0, &stream), S_OK);
    ULONG n = 0;
    EXPECT_EQ(stream->Write("x", 1, &n), STG_E_ACCESSDENIED);
    EXPECT_EQ(stream->SetSize(At(0)), STG_E_ACCESSDENIED);
    stream.Reset();
    Ptr<IStream> created;
    EXPECT_EQ(root->CreateStream(L"New", STGM_READWRITE, 0, 0, &created), STG_E_ACCESSDENIED);
    EXPECT_EQ(root->DestroyElement(L"Old"), STG_E_ACCESSDENIED);
    EXPECT_EQ(root->RenameElement(L"Old", L"Renamed"), STG_E_ACCESSDENIED);
    EXPECT_EQ(root->SetClass(CLSID_NULL), STG_E_ACCESSDENIED);
    EXPECT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    // The root is let go before the calls are counted, so a write made on release would be caught
    // too.
    root.Reset();
    EXPECT_EQ(lockBytes.CountCalls(RecordingLockBytes::Call::WriteAt), 0u);
    EXPECT_EQ(lockBytes.bytes, OldFileImage());
}

TEST(StorageEntryPoints, SeekingPastTheEndOfAReadOnlyFileChangesNothing) {
    RecordingLockBytes current;
    {
        IZELStorage* created = nullptr;
        ASSERT_EQ(ZELStgCreateStorageOnLockBytes(&current, Direct, 0, &created), S_OK);
        EXPECT_EQ(WriteStream(created, L"Old", 5, 1, Direct), S_OK);
        created->Release();
    }
    // Two separate reasons for being read-only: an old version, even when opened for writing, and
    // a current file opened with STGM_READ. Both images hold a stream Old of 5 bytes, so one loop
    // serves both.
    struct Case {
        const char* name;
        Image image;
        DWORD mode;
    } cases[] = {{"older version", OldFileImage(), STGM_READWRITE},
                 {"opened to read", current.bytes, STGM_READ}};
    for (const Case& c : cases) {
        RecordingLockBytes lockBytes(c.image);
        IZELStorage* opened = nullptr;
        ASSERT_EQ(ZELStgOpenStorageOnLockBytes(&lockBytes, c.mode, 0, &opened), S_OK) << c.name;
        Ptr<IStorage> root;
        root.p = opened;
        Ptr<IStream> stream;
        ASSERT_EQ(root->OpenStream(L"Old", nullptr, c.mode, 0, &stream), S_OK);
        // With 5 bytes in the stream and the position at 0, the three origins aim at 300000,
        // 300000 and 300005, all past the end. The seek to 3 afterwards shows that moving inside
        // the stream still works.
        for (DWORD origin : {STREAM_SEEK_SET, STREAM_SEEK_CUR, STREAM_SEEK_END}) {
            EXPECT_EQ(stream->Seek(Move(300000), origin, nullptr), STG_E_ACCESSDENIED) << c.name;
        }
        ULARGE_INTEGER at;
        EXPECT_EQ(stream->Seek(Move(3), STREAM_SEEK_SET, &at), S_OK) << c.name;
        EXPECT_EQ(at.QuadPart, 3u);
        stream.Reset();
        root.Reset();
        EXPECT_EQ(lockBytes.CountCalls(RecordingLockBytes::Call::WriteAt), 0u) << c.name;
        EXPECT_EQ(lockBytes.CountCalls(RecordingLockBytes::Call::SetSize), 0u) << c.name;
        EXPECT_EQ(lockBytes.bytes, c.image) << c.name;
    }
}

TEST(StorageEntryPoints, AFileCutInsideItsLastClusterIsRefusedOnEveryBackEnd) {
    for (BackEnd kind : {BackEnd::File, BackEnd::Mapped}) {
        StorageFile file(kind);
        {
            // The file ends with the clusters of the second commit: the stream's and the table's.
            Ptr<IStorage> root;
            ASSERT_EQ(file.Create(Direct, &root), S_OK);
            ASSERT_EQ(WriteStream(root, L"A", 10, 2, Direct), S_OK);
            ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
            ASSERT_EQ(WriteStream(root, L"S", 2500, 1, Direct), S_OK);
            ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
        }
        HANDLE handle =
            CreateFileW(file.Path().c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        LARGE_INTEGER size;
        ASSERT_TRUE(GetFileSizeEx(handle, &size));
        // Taking off 100 bytes leaves the last cluster only partly present, while everything
        // before it stays whole.
        size.QuadPart -= 100;
        ASSERT_TRUE(SetFilePointerEx(handle, size, nullptr, FILE_BEGIN));
        ASSERT_TRUE(SetEndOfFile(handle));
        CloseHandle(handle);
        // The same cut file is tried in each mode, so a refused open must not repair, extend or
        // shorten it. The size is compared after every attempt, because the writing modes and the
        // mapping could change it.
        for (DWORD mode : {DWORD(STGM_READ), Direct, Transacted}) {
            Ptr<IStorage> root;
            EXPECT_EQ(file.Open(mode, &root), STG_E_DOCFILECORRUPT) << BackEndName(kind) << " " << mode;
            WIN32_FILE_ATTRIBUTE_DATA data;
            ASSERT_TRUE(GetFileAttributesExW(file.Path().c_str(), GetFileExInfoStandard, &data));
            EXPECT_EQ(data.nFileSizeLow, size.LowPart) << BackEndName(kind) << " " << mode;
        }
    }
}

// Both entry points are called with STGM_CREATE, which would replace the file, so the shift has to
// be checked before the file is touched. The stream Kept, read at the end, proves that it was.
TEST(StorageEntryPoints, AShiftRefusedForANewFileLeavesTheOldFile) {
    StorageFile file(BackEnd::File);
    {
        Ptr<IStorage> root;
        ASSERT_EQ(file.Create(Direct, &root), S_OK);
        ASSERT_EQ(WriteStream(root, L"Kept", 700, 1, Direct), S_OK);
    }
    for (DWORD shift : {3u, 4u, 5u, 18u}) {
        for (BackEnd kind : {BackEnd::File, BackEnd::Mapped}) {
            IZELStorage* root = nullptr;
            // The shift travels in the low bits of the options, next to the MapTheFile flag.
            DWORD options = shift | (kind == BackEnd::Mapped ? ZEL::MapTheFile : 0);
            EXPECT_EQ(ZELStgCreateDocfile(file.Path().c_str(), Direct | STGM_CREATE, options, 1 << 20,
                                          1 << 16, &root),
                      STG_E_INVALIDPARAMETER)
                << shift;
            EXPECT_EQ(ZELStgOpenStorage(file.Path().c_str(), Direct | STGM_CREATE, options, 1 << 20, 1 << 16,
                                        &root),
                      STG_E_INVALIDPARAMETER)
                << shift;
            EXPECT_EQ(root, nullptr);
        }
        RecordingLockBytes lockBytes;
        IZELStorage* root = nullptr;
        EXPECT_EQ(ZELStgCreateStorageOnLockBytes(&lockBytes, Direct, shift, &root), STG_E_INVALIDPARAMETER);
        // The refusal comes before any logged call on the lock bytes.
        EXPECT_TRUE(lockBytes.log.empty());
    }
    Ptr<IStorage> root;
    ASSERT_EQ(file.Open(STGM_READ, &root), S_OK);
    EXPECT_EQ(ReadStream(root, L"Kept"), Pattern(700, 1));
}

TEST(StorageEntryPoints, CopyingATreeToAnotherFile) {
    StorageFile source(BackEnd::Memory), target(BackEnd::File);
    Ptr<IStorage> from, to;
    ASSERT_EQ(source.Create(Direct, &from), S_OK);
    ASSERT_EQ(WriteStream(from, L"One", 3000, 1, Direct), S_OK);
    ASSERT_EQ(WriteStream(from, L"Skipped", 10, 2, Direct), S_OK);
    {
        Ptr<IStorage> folder;
        ASSERT_EQ(from->CreateStorage(L"Folder", Direct, 0, 0, &folder), S_OK);
        ASSERT_EQ(folder->SetClass({0xABCD, 0, 0, {0}}), S_OK);
        ASSERT_EQ(WriteStream(folder, L"Two", 70000, 3, Direct), S_OK);
    }
    ASSERT_EQ(target.Create(Transacted, &to), S_OK);
    // The target already has a One with 5 other bytes. The trees can only match at the end if the
    // copy replaces it.
    ASSERT_EQ(WriteStream(to, L"One", 5, 9, Transacted), S_OK);
    wchar_t skipped[] = L"Skipped";
    // The list of names to leave out ends with a null pointer.
    wchar_t* exclude[] = {skipped, nullptr};
    IID iid = IID_IStream;
    EXPECT_EQ(from->CopyTo(1, &iid, nullptr, to), STG_E_INVALIDPARAMETER);
    EXPECT_EQ(from->CopyTo(0, nullptr, nullptr, nullptr), STG_E_INVALIDPOINTER);
    ASSERT_EQ(from->CopyTo(0, nullptr, exclude, to), S_OK);
    // The target is transacted, so without this commit the copied elements would be lost when it
    // is released.
    ASSERT_EQ(to->Commit(STGC_DEFAULT), S_OK);
    to.Reset();
    ASSERT_EQ(target.Open(STGM_READ, &to), S_OK);
    std::string copied = DescribeTree(to);
    std::string original = DescribeTree(from);
    EXPECT_EQ(copied.find("Skipped"), std::string::npos);
    // Removes the line of the skipped stream from the expected text. The length runs from the
    // start of the line to its newline, plus 1 for the newline itself.
    original.erase(original.find("T Skipped"),
                   original.find('\n', original.find("T Skipped")) + 1 - original.find("T Skipped"));
    EXPECT_EQ(copied, original);
    EXPECT_NE(copied.find("S Folder abcd"), std::string::npos);
}

TEST(StorageEntryPoints, DirectPointersThroughStreams) {
    for (BackEnd kind : {BackEnd::Mapped, BackEnd::File}) {
        StorageFile file(kind);
        Ptr<IStorage> root;
        ASSERT_EQ(file.Create(Direct, &root), S_OK);
        ASSERT_EQ(WriteStream(root, L"S", 3000, 4, Direct), S_OK);
        Ptr<IStream> stream;
        ASSERT_EQ(root->OpenStream(L"S", nullptr, Direct, 0, &stream), S_OK);
        Ptr<IZELStream> direct;
        ASSERT_EQ(stream->QueryInterface(KYR::IidOf<IZELStream>(), reinterpret_cast<void**>(&direct)), S_OK);
        // Starts as its own address, which is not null, so a null afterwards was written by the
        // call.
        void* pointer = &pointer;
        std::string expected = Pattern(3000, 4);
        if (kind == BackEnd::Mapped) {
            // On a mapped file of 3000 bytes, 1000 + 1500 = 2500 lies inside and gets a pointer.
            // 2000 + 1001 = 3001 is one byte too long and gets S_FALSE, and a start at 3001 is an
            // error that clears the pointer.
            ASSERT_EQ(direct->GetDirectPointer(At(1000), 1500, &pointer), S_OK);
            EXPECT_EQ(std::memcmp(pointer, expected.data() + 1000, 1500), 0);
            EXPECT_EQ(direct->GetDirectPointer(At(2000), 1001, &pointer), S_FALSE);
            EXPECT_EQ(direct->GetDirectPointer(At(3001), 1, &pointer), STG_E_SEEKERROR);
            EXPECT_EQ(pointer, nullptr);
            // The requests beyond the end must not have made the stream grow.
            STATSTG stat;
            ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
            EXPECT_EQ(stat.cbSize.QuadPart, 3000u);
        } else {
            // The same range that succeeds on a mapped file gets S_FALSE here, so callers have to
            // be ready to read the bytes instead.
            EXPECT_EQ(direct->GetDirectPointer(At(1000), 1500, &pointer), S_FALSE);
            EXPECT_EQ(pointer, nullptr);
        }
        void* extension = &extension;
        EXPECT_EQ(direct->GetLockBytesExtension(&extension), S_OK);
        EXPECT_EQ(extension, nullptr);
    }
}

TEST(StorageEntryPoints, ClonesFollowCopiedClusters) {
    StorageFile file(BackEnd::Memory);
    Ptr<IStorage> root;
    ASSERT_EQ(file.Create(Transacted, &root), S_OK);
    ASSERT_EQ(WriteStream(root, L"S", 4096, 1, Transacted), S_OK);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    Ptr<IStream> stream, clone;
    ASSERT_EQ(root->OpenStream(L"S", nullptr, Transacted, 0, &stream), S_OK);
    ASSERT_EQ(stream->Seek(Move(100), STREAM_SEEK_SET, nullptr), S_OK);
    // The clone starts at the position of its source, 100, and moves on its own from then on.
    ASSERT_EQ(stream->Clone(&clone), S_OK);
    ASSERT_EQ(stream->Seek(Move(0), STREAM_SEEK_SET, nullptr), S_OK);
    std::string text(200, 'n');
    ULONG n = 0;
    ASSERT_EQ(stream->Write(text.data(), 200, &n), S_OK);
    char back[10] = {};
    // The write covered bytes 0 to 199 after the clone was made, so the clone reads 100 to 109
    // from the new content and not from the committed one. It then stands at 110.
    ASSERT_EQ(clone->Read(back, 10, &n), S_OK);
    EXPECT_EQ(std::string(back, 10), std::string(10, 'n'));
    ASSERT_EQ(stream->SetSize(At(50)), S_OK);
    ULARGE_INTEGER position;
    ASSERT_EQ(clone->Seek(Move(0), STREAM_SEEK_CUR, &position), S_OK);
    // Cutting the stream to 50 bytes through the other pointer pulls the clone back from 110 to
    // the new end.
    EXPECT_EQ(position.QuadPart, 50u);
    EXPECT_EQ(ClustersAddUp(root), "");
}

} // namespace
