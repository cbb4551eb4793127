// Storages, streams and enumerators through IStorage, IStream and IEnumSTATSTG on every back end.
#include "tests/storage/StorageFiles.h"
#include "tests/storage/LargeIntegers.h"

#include <gtest/gtest.h>

namespace {

using namespace ZEL::CompoundFile;

// Drives the storage, stream and enumerator objects through their interfaces and checks the
// outcome by reading back, by reopening the file or by looking into the allocator and the element
// table. Scopes carry meaning here: a Ptr gives up its reference at the closing brace, and that is
// what closes a file before it is opened again. Tests of writing, renaming and release loop over
// AllBackEnds, while most others use memory alone. ClustersAddUp follows many of the changes, to
// catch clusters that were lost or counted twice even when the contents still read correctly.
TEST(StorageObjects, TreesAreWrittenCommittedAndReopened) {
    for (BackEnd kind : AllBackEnds) {
        for (DWORD mode : {Direct, Transacted}) {
            StorageFile file(kind);
            std::string expected;
            {
                Ptr<IStorage> root;
                ASSERT_EQ(file.Create(mode, &root), S_OK) << BackEndName(kind);
                ASSERT_EQ(WriteStream(root, L"Contents", 5000, 1, mode), S_OK);
                ASSERT_EQ(WriteStream(root, L"Empty", 0, 0, mode), S_OK);
                Ptr<IStorage> child;
                ASSERT_EQ(root->CreateStorage(L"Folder", mode, 0, 0, &child), S_OK);
                ASSERT_EQ(WriteStream(child, L"Inner", 70000, 2, mode), S_OK);
                CLSID clsid = {0x1234, 1, 2, {3}};
                ASSERT_EQ(child->SetClass(clsid), S_OK);
                Ptr<IStorage> grandchild;
                ASSERT_EQ(child->CreateStorage(L"Deeper", mode, 0, 0, &grandchild), S_OK);
                ASSERT_EQ(WriteStream(grandchild, L"Leaf", 1024, 3, mode), S_OK);
                // The inner storages are released from the deepest up and get no Commit of their
                // own; the tree read after reopening shows that their changes still reached the
                // file.
                grandchild.Reset();
                child.Reset();
                EXPECT_EQ(root->Commit(STGC_DEFAULT), S_OK);
                // Taken while the writer is still open, so the reopened tree is compared with what
                // the writer saw.
                expected = DescribeTree(root);
                EXPECT_EQ(ClustersAddUp(root), "");
            }
            // Guards against a description that is empty or cut short, which could match its
            // equally poor counterpart after reopening. The 1234 comes from the first field of the
            // class id set above.
            EXPECT_NE(expected.find("T Inner 70000"), std::string::npos) << expected;
            EXPECT_NE(expected.find("S Folder 1234"), std::string::npos) << expected;
            Ptr<IStorage> reopened;
            ASSERT_EQ(file.Open(STGM_READ | STGM_SHARE_EXCLUSIVE, &reopened), S_OK);
            EXPECT_EQ(DescribeTree(reopened), expected) << BackEndName(kind) << " " << mode;
            EXPECT_EQ(ReadStream(reopened, L"Contents"), Pattern(5000, 1));
            EXPECT_EQ(ClustersAddUp(reopened), "");
        }
    }
}

TEST(StorageObjects, TreesAreRenamedAndDestroyedOnEveryBackEnd) {
    for (BackEnd kind : AllBackEnds) {
        for (DWORD mode : {Direct, Transacted}) {
            StorageFile file(kind);
            {
                Ptr<IStorage> root;
                ASSERT_EQ(file.Create(mode, &root), S_OK);
                // The sizes differ from stream to stream: s0 has 100 bytes, s1 has 1097 and s39
                // has 38983, so the chains range from one cluster to many.
                for (int i = 0; i < 40; ++i) {
                    ASSERT_EQ(
                        WriteStream(root, (L"s" + std::to_wstring(i)).c_str(), 100 + 997 * i, i, Direct),
                        S_OK);
                }
                Ptr<IStorage> child;
                ASSERT_EQ(root->CreateStorage(L"Child", mode, 0, 0, &child), S_OK);
                ASSERT_EQ(WriteStream(child, L"Inner", 30000, 1, Direct), S_OK);
                child.Reset();
                ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
            }
            {
                Ptr<IStorage> root;
                ASSERT_EQ(file.Open(mode, &root), S_OK);
                // Destroys the 20 even streams and so leaves gaps between the odd ones. The names
                // were created with a small s, so this also relies on lookup ignoring case.
                for (int i = 0; i < 40; i += 2) {
                    ASSERT_EQ(root->DestroyElement((L"S" + std::to_wstring(i)).c_str()), S_OK);
                }
                ASSERT_EQ(root->RenameElement(L"s1", L"First"), S_OK);
                ASSERT_EQ(root->RenameElement(L"Child", L"Renamed"), S_OK);
                ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
                EXPECT_EQ(ClustersAddUp(root), "");
            }
            Ptr<IStorage> root;
            ASSERT_EQ(file.Open(STGM_READ, &root), S_OK);
            std::string tree = DescribeTree(root);
            // The space after the name matters: without it, "T s3" would also be found in the line
            // of s31.
            EXPECT_EQ(tree.find("T s0 "), std::string::npos) << BackEndName(kind);
            EXPECT_NE(tree.find("T s3 "), std::string::npos);
            // Size and pattern are those given to s1, 100 + 997 * 1 = 1097 with seed 1, so the
            // data must have followed the new name.
            EXPECT_TRUE(ReadStream(root, L"First") == Pattern(1097, 1));
            Ptr<IStorage> child;
            ASSERT_EQ(root->OpenStorage(L"Renamed", nullptr, STGM_READ, nullptr, 0, &child), S_OK);
            EXPECT_TRUE(ReadStream(child, L"Inner") == Pattern(30000, 1));
            EXPECT_EQ(ClustersAddUp(root), "");
        }
    }
}

TEST(StorageObjects, AMappedFileWithALargeViewEndsWithItsLastCluster) {
    TempFolder folder;
    std::wstring path = folder / L"view.zcf";
    {
        IZELStorage* root = nullptr;
        ASSERT_EQ(
            ZELStgCreateDocfile(path.c_str(), Direct | STGM_CREATE, ZEL::MapTheFile, 1 << 30, 1 << 20, &root),
            S_OK);
        // The streams stay empty, so the file grows through the 300 entries of the element table
        // and not through stream contents.
        for (int i = 0; i < 300; ++i) {
            Ptr<IStream> stream;
            ASSERT_EQ(root->CreateStream((L"e" + std::to_wstring(i)).c_str(), Direct, 0, 0, &stream), S_OK);
        }
        // No Ptr holds this root, so the reference must be dropped by hand before the file can be
        // opened again. There is no Commit either: the count below rests on what this release
        // leaves in the file.
        root->Release();
    }
    IZELStorage* reopened = nullptr;
    ASSERT_EQ(ZELStgOpenStorage(path.c_str(), STGM_READ, ZEL::MapTheFile, 1 << 30, 1 << 20, &reopened), S_OK);
    EXPECT_EQ(Impl(reopened).Table().GetCount(), 300u);
    reopened->Release();
}

// The inner scope never calls Commit, so the transacted stream can reach the file only when the
// root's last reference goes at the closing brace.
TEST(StorageObjects, ReleasingTheLastReferenceCommits) {
    for (BackEnd kind : AllBackEnds) {
        StorageFile file(kind);
        {
            Ptr<IStorage> root;
            ASSERT_EQ(file.Create(Transacted, &root), S_OK);
            ASSERT_EQ(WriteStream(root, L"Pending", 3000, 5, Transacted), S_OK);
        }
        Ptr<IStorage> reopened;
        ASSERT_EQ(file.Open(STGM_READ | STGM_SHARE_EXCLUSIVE, &reopened), S_OK);
        EXPECT_EQ(ReadStream(reopened, L"Pending"), Pattern(3000, 5)) << BackEndName(kind);
    }
}

TEST(StorageObjects, CreatingOverAnExistingName) {
    StorageFile file(BackEnd::Memory);
    Ptr<IStorage> root;
    ASSERT_EQ(file.Create(Direct, &root), S_OK);
    ASSERT_EQ(WriteStream(root, L"Data", 100, 1, Direct), S_OK);
    // Names are compared without regard to case, so this clashes with Data. The read that follows
    // shows that the refused call left the old 100 bytes alone.
    EXPECT_EQ(WriteStream(root, L"DATA", 50, 2, Direct), STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(ReadStream(root, L"data"), Pattern(100, 1));
    // With STGM_CREATE the stream is replaced, not overwritten in place: the result is 50 bytes
    // long, with no tail of the former 100.
    EXPECT_EQ(WriteStream(root, L"data", 50, 2, Direct | STGM_CREATE), S_OK);
    EXPECT_EQ(ReadStream(root, L"Data"), Pattern(50, 2));

    // A storage and a stream may share a name; each create and open finds its own kind.
    Ptr<IStorage> folder;
    ASSERT_EQ(root->CreateStorage(L"Data", Direct, 0, 0, &folder), S_OK);
    ASSERT_EQ(WriteStream(folder, L"Inside", 10, 3, Direct), S_OK);
    folder.Reset();
    // Replaces the stream only. The storage of the same name must survive, which the read of
    // Inside through a fresh open confirms.
    EXPECT_EQ(WriteStream(root, L"Data", 70, 4, Direct | STGM_CREATE), S_OK);
    Ptr<IStorage> again;
    ASSERT_EQ(root->OpenStorage(L"data", nullptr, Direct, nullptr, 0, &again), S_OK);
    EXPECT_EQ(ReadStream(again, L"Inside"), Pattern(10, 3));
    Ptr<IStorage> replaced;
    EXPECT_EQ(root->CreateStorage(L"Data", Direct, 0, 0, &replaced), STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(root->CreateStorage(L"Data", Direct | STGM_CREATE, 0, 0, &replaced),
              STG_E_ACCESSDENIED); // open
    // The open reference was the only obstacle: the same call now succeeds and yields a storage
    // without the old Inside, while the stream Data keeps its 70 bytes.
    again.Reset();
    EXPECT_EQ(root->CreateStorage(L"Data", Direct | STGM_CREATE, 0, 0, &replaced), S_OK);
    EXPECT_EQ(ReadStream(replaced, L"Inside"), "<no stream>");
    EXPECT_EQ(ReadStream(root, L"Data"), Pattern(70, 4));

    Ptr<IStream> stream;
    EXPECT_EQ(root->CreateStream(L"", Direct, 0, 0, &stream), STG_E_INVALIDNAME);
    EXPECT_EQ(root->OpenStream(L"Missing", nullptr, Direct, 0, &stream), STG_E_FILENOTFOUND);
    // After a failed create and a failed open, the caller must be left with null and nothing to
    // release.
    EXPECT_EQ(stream.p, nullptr);
    Ptr<IStorage> none;
    EXPECT_EQ(root->OpenStorage(L"Missing", nullptr, Direct, nullptr, 0, &none), STG_E_FILENOTFOUND);
    EXPECT_EQ(ClustersAddUp(root), "");
}

TEST(StorageObjects, OpenElementsAreSharedAndProtected) {
    StorageFile file(BackEnd::Memory);
    Ptr<IStorage> root;
    ASSERT_EQ(file.Create(Direct, &root), S_OK);
    Ptr<IStream> first, second;
    ASSERT_EQ(root->CreateStream(L"S", Direct, 0, 0, &first), S_OK);
    ASSERT_EQ(root->OpenStream(L"S", nullptr, Direct, 0, &second), S_OK);
    // An element has one open object: opening it again returns the same pointer with one more
    // reference, so both holders also share one cursor.
    EXPECT_EQ(first.p, second.p);
    EXPECT_EQ(root->DestroyElement(L"S"), STG_E_ACCESSDENIED);
    EXPECT_EQ(WriteStream(root, L"S", 5, 0, Direct | STGM_CREATE), STG_E_ACCESSDENIED);
    Ptr<IStream> clone;
    ASSERT_EQ(first->Clone(&clone), S_OK);
    // Both references to the shared object must go first, so that the next refusal can only be due
    // to the clone.
    first.Reset();
    second.Reset();
    EXPECT_EQ(root->DestroyElement(L"S"), STG_E_ACCESSDENIED); // the clone still stands on it
    clone.Reset();
    EXPECT_EQ(root->DestroyElement(L"S"), S_OK);
    EXPECT_EQ(root->DestroyElement(L"S"), STG_E_FILENOTFOUND);

    Ptr<IStorage> a, b;
    ASSERT_EQ(root->CreateStorage(L"F", Direct, 0, 0, &a), S_OK);
    ASSERT_EQ(root->OpenStorage(L"F", nullptr, Direct, nullptr, 0, &b), S_OK);
    EXPECT_EQ(a.p, b.p);
    EXPECT_EQ(root->DestroyElement(L"F"), STG_E_ACCESSDENIED);
}

TEST(StorageObjects, StreamsAndEnumeratorsKeepTheirStorage) {
    StorageFile file(BackEnd::Memory);
    // Declared outside the block so that they outlive the pointers to root and child. The later
    // write and Next work only if the two objects keep their storage alive themselves.
    Ptr<IStream> stream;
    Ptr<IEnumSTATSTG> elements;
    {
        Ptr<IStorage> root;
        ASSERT_EQ(file.Create(Direct, &root), S_OK);
        Ptr<IStorage> child;
        ASSERT_EQ(root->CreateStorage(L"Child", Direct, 0, 0, &child), S_OK);
        ASSERT_EQ(child->CreateStream(L"Kept", Direct, 0, 0, &stream), S_OK);
        ASSERT_EQ(WriteStream(child, L"Other", 10, 1, Direct), S_OK);
        ASSERT_EQ(child->EnumElements(0, nullptr, 0, &elements), S_OK);
        ASSERT_EQ(child->DestroyElement(L"Other"), S_OK); // after the enumerator's snapshot
    }
    ULONG n = 0;
    EXPECT_EQ(stream->Write("still here", 10, &n), S_OK);
    STATSTG stats[3];
    ULONG fetched = 0;
    // Asks for three where the snapshot has two: S_FALSE reports the shortfall, yet the two
    // entries are filled in and must be used. Other is still listed although it has been
    // destroyed.
    EXPECT_EQ(elements->Next(3, stats, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2u);
    EXPECT_EQ(std::wstring(stats[0].pwcsName), L"Kept");
    EXPECT_EQ(std::wstring(stats[1].pwcsName), L"Other");
    EXPECT_EQ(stats[1].cbSize.QuadPart, 10u);
    // The names are allocated for the caller, who has to free each one.
    CoTaskMemFree(stats[0].pwcsName);
    CoTaskMemFree(stats[1].pwcsName);
    // These are the last holders of the storage, so the file is let go only here, before it is
    // opened again.
    elements.Reset();
    stream.Reset();
    Ptr<IStorage> reopened;
    ASSERT_EQ(file.Open(STGM_READ, &reopened), S_OK);
    Ptr<IStorage> child;
    ASSERT_EQ(reopened->OpenStorage(L"Child", nullptr, STGM_READ, nullptr, 0, &child), S_OK);
    EXPECT_EQ(ReadStream(child, L"Kept"), "still here");
    EXPECT_EQ(ReadStream(child, L"Other"), "<no stream>");
}

TEST(StorageObjects, EnumeratingAndStat) {
    StorageFile file(BackEnd::Memory);
    Ptr<IStorage> root;
    ASSERT_EQ(file.Create(Direct, &root), S_OK);
    Ptr<IEnumSTATSTG> empty;
    ASSERT_EQ(root->EnumElements(0, nullptr, 0, &empty), S_OK);
    STATSTG stat;
    // Starts at 9 so that the 0 expected below must have been written by Next.
    ULONG fetched = 9;
    EXPECT_EQ(empty->Next(1, &stat, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(empty->Skip(1), S_FALSE);
    // An enumerator cannot be rewound; going through the elements again takes a new EnumElements
    // call, as is done further down.
    EXPECT_EQ(empty->Reset(), E_NOTIMPL);
    void* other = nullptr;
    EXPECT_EQ(empty->QueryInterface(IID_IStorage, &other), E_NOINTERFACE);

    Ptr<IStorage> child;
    ASSERT_EQ(root->CreateStorage(L"Child", Direct, 0, 0, &child), S_OK);
    ASSERT_EQ(WriteStream(root, L"Stream", 777, 1, Direct), S_OK);
    ASSERT_EQ(child->Stat(&stat, STATFLAG_DEFAULT), S_OK);
    EXPECT_EQ(std::wstring(stat.pwcsName), L"Child");
    CoTaskMemFree(stat.pwcsName);
    EXPECT_EQ(stat.type, static_cast<DWORD>(STGTY_STORAGE));
    EXPECT_EQ(stat.cbSize.QuadPart, 0u);
    // The OR of the three values is 0 only if each of them is 0, so one check covers the times of
    // a storage that never had any set.
    EXPECT_EQ(stat.mtime.dwLowDateTime | stat.ctime.dwLowDateTime | stat.atime.dwLowDateTime, 0u);
    EXPECT_EQ(stat.grfMode, Direct);
    ASSERT_EQ(root->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.type, static_cast<DWORD>(STGTY_STORAGE));
    // The field still held the pointer freed above, so null proves that Stat writes it even when
    // no name is wanted. There is nothing to free here.
    EXPECT_EQ(stat.pwcsName, nullptr);

    Ptr<IEnumSTATSTG> two;
    ASSERT_EQ(root->EnumElements(0, nullptr, 0, &two), S_OK);
    // Elements come in the order of creation, so skipping one passes Child and the next is Stream.
    EXPECT_EQ(two->Skip(1), S_OK);
    ASSERT_EQ(two->Next(1, &stat, &fetched), S_OK);
    EXPECT_EQ(std::wstring(stat.pwcsName), L"Stream");
    EXPECT_EQ(stat.cbSize.QuadPart, 777u);
    EXPECT_EQ(stat.type, static_cast<DWORD>(STGTY_STREAM));
    CoTaskMemFree(stat.pwcsName);
}

TEST(StorageObjects, RenamingAndTimes) {
    StorageFile file(BackEnd::Memory);
    {
        Ptr<IStorage> root;
        ASSERT_EQ(file.Create(Direct, &root), S_OK);
        ASSERT_EQ(WriteStream(root, L"Old", 10, 1, Direct), S_OK);
        Ptr<IStorage> child;
        ASSERT_EQ(root->CreateStorage(L"Taken", Direct, 0, 0, &child), S_OK);
        child.Reset();
        // Renaming is stricter than creating: a stream may not take the name of a storage, even
        // though the two kinds can share a name when they are created.
        EXPECT_EQ(root->RenameElement(L"Old", L"TAKEN"), STG_E_FILEALREADYEXISTS);
        EXPECT_EQ(root->RenameElement(L"Gone", L"New"), STG_E_FILENOTFOUND);
        // The name is cut to 32 units without an error, which leaves "A name longer than
        // thirty-two un". The 31-unit form must not be found, so lookup does not settle for a
        // prefix.
        EXPECT_EQ(root->RenameElement(L"Old", L"A name longer than thirty-two units"), S_OK);
        EXPECT_EQ(ReadStream(root, L"A name longer than thirty-two u"), "<no stream>");
        EXPECT_EQ(ReadStream(root, L"A name longer than thirty-two un"), Pattern(10, 1));
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
        // The four halves all differ, so a swap of low and high, or of the two times, would show
        // up below. The null passed for the access time must leave that time at 0.
        FILETIME modified = {11, 12}, created = {21, 22};
        EXPECT_EQ(root->SetElementTimes(L"Taken", &created, nullptr, &modified), S_OK);
        EXPECT_EQ(root->SetElementTimes(L"Nothing", &created, nullptr, &modified), STG_E_FILENOTFOUND);
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    Ptr<IStorage> reopened;
    ASSERT_EQ(file.Open(STGM_READ, &reopened), S_OK);
    ZEL::Element* taken = Impl(reopened).Table().Find(L"Taken");
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->record.modified.dwLowDateTime, 11u);
    EXPECT_EQ(taken->record.created.dwHighDateTime, 22u);
    EXPECT_EQ(taken->record.accessed.dwLowDateTime, 0u);
}

TEST(StorageObjects, TheTableHoldsAtMost1024Elements) {
    StorageFile file(BackEnd::Memory);
    Ptr<IStorage> root;
    ASSERT_EQ(file.Create(Direct, &root), S_OK);
    for (int i = 0; i < 1024; ++i) {
        // Released at the end of each round, so the limit met below is on elements in the table
        // and not on streams open at once.
        Ptr<IStream> stream;
        ASSERT_EQ(root->CreateStream((L"s" + std::to_wstring(i)).c_str(), Direct, 0, 0, &stream), S_OK) << i;
    }
    Ptr<IStream> stream;
    // A full table is reported by two different codes, this one for a stream and E_FAIL for a
    // storage, so a caller cannot test for just one of them.
    EXPECT_EQ(root->CreateStream(L"one more", Direct, 0, 0, &stream), STG_E_INSUFFICIENTMEMORY);
    EXPECT_EQ(stream.p, nullptr);
    Ptr<IStorage> storage;
    EXPECT_EQ(root->CreateStorage(L"one more", Direct, 0, 0, &storage), E_FAIL);
    // A full table must still be fit to save, and the two refused elements must leave no trace:
    // 1024 are counted after reopening.
    EXPECT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    root.Reset();
    ASSERT_EQ(file.Open(STGM_READ, &root), S_OK);
    EXPECT_EQ(Impl(root).Table().GetCount(), 1024u);
}

TEST(StorageObjects, DestroyingAStorageFreesItsSubtree) {
    for (DWORD mode : {Direct, Transacted}) {
        StorageFile file(BackEnd::Memory);
        Ptr<IStorage> root;
        ASSERT_EQ(file.Create(mode, &root), S_OK);
        {
            // Both storages must be released before the destroy below, which is refused while the
            // element is open.
            Ptr<IStorage> child, grandchild;
            ASSERT_EQ(root->CreateStorage(L"Tree", mode, 0, 0, &child), S_OK);
            ASSERT_EQ(WriteStream(child, L"Big", 200000, 1, mode), S_OK);
            ASSERT_EQ(child->CreateStorage(L"Below", mode, 0, 0, &grandchild), S_OK);
            ASSERT_EQ(WriteStream(grandchild, L"Leaf", 50000, 2, mode), S_OK);
        }
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
        ZEL::StorageAllocator& a = Impl(root).Allocator();
        std::uint32_t freeBefore = a.ChainLength(a.FreeListHead());
        ASSERT_EQ(root->DestroyElement(L"Tree"), S_OK);
        EXPECT_EQ(ClustersAddUp(root), "");
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
        EXPECT_EQ(ClustersAddUp(root), "");
        // With clusters of 1024 bytes, Big takes 196 and Leaf 49, 245 together. The bound of 240
        // leaves some room for clusters that the commit itself uses.
        EXPECT_GE(a.ChainLength(a.FreeListHead()), freeBefore + 240u) << mode;
    }
}

TEST(StorageObjects, StreamReadsSeeksAndSizes) {
    StorageFile file(BackEnd::Memory);
    Ptr<IStorage> root;
    ASSERT_EQ(file.Create(Direct, &root), S_OK);
    Ptr<IStream> stream;
    ASSERT_EQ(root->CreateStream(L"S", Direct, 0, 0, &stream), S_OK);
    char buffer[16];
    ULONG n = 9;
    // Reading at the end is not an error or even S_FALSE; only the count of 0 tells the caller
    // that nothing came.
    EXPECT_EQ(stream->Read(buffer, sizeof buffer, &n), S_OK);
    EXPECT_EQ(n, 0u);
    ULARGE_INTEGER at;
    // Seeking past the end enlarges the stream at once: Stat reports 5000 bytes before anything
    // has been written.
    EXPECT_EQ(stream->Seek(Move(5000), STREAM_SEEK_SET, &at), S_OK);
    EXPECT_EQ(at.QuadPart, 5000u);
    STATSTG stat;
    ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 5000u);
    // Origin 3 is one past STREAM_SEEK_END. The next call has a valid origin but would land at
    // 5000 - 5001 = -1, and it gets a different code.
    EXPECT_EQ(stream->Seek(Move(0), 3, &at), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(stream->Seek(Move(-5001), STREAM_SEEK_CUR, &at), STG_E_INVALIDPOINTER);
    EXPECT_EQ(stream->Seek(Move(-10), STREAM_SEEK_END, &at), S_OK);
    EXPECT_EQ(at.QuadPart, 4990u);
    // Starts at 4990, so 13 characters run past the old end and move it to 5003.
    EXPECT_EQ(stream->Write("0123456789abc", 13, &n), S_OK);
    EXPECT_EQ(stream->Seek(Move(0), STREAM_SEEK_END, &at), S_OK);
    EXPECT_EQ(at.QuadPart, 5003u);
    EXPECT_EQ(stream->Seek(Move(4995), STREAM_SEEK_SET, &at), S_OK);
    // From 4995 only 8 of the 16 bytes asked for exist, and the short read still returns S_OK. The
    // first five characters lie before the cursor.
    EXPECT_EQ(stream->Read(buffer, sizeof buffer, &n), S_OK);
    EXPECT_EQ(std::string(buffer, n), "56789abc");
    EXPECT_EQ(stream->SetSize(Size(4992)), S_OK);
    EXPECT_EQ(stream->Seek(Move(0), STREAM_SEEK_CUR, &at), S_OK);
    EXPECT_EQ(at.QuadPart, 4992u); // the cursor stood past the new end
    EXPECT_EQ(stream->Seek(Move(4990), STREAM_SEEK_SET, &at), S_OK);
    // Bytes 4990 and 4991 are all that the cut to 4992 left of the text.
    EXPECT_EQ(stream->Read(buffer, sizeof buffer, &n), S_OK);
    EXPECT_EQ(std::string(buffer, n), "01");
    EXPECT_EQ(stream->Commit(0), S_OK);
    EXPECT_EQ(stream->Revert(), E_NOTIMPL);
    void* out = nullptr;
    // IStream is derived from this interface, but the object does not hand it out when asked.
    EXPECT_EQ(stream->QueryInterface(IID_ISequentialStream, &out), E_NOINTERFACE);
    EXPECT_EQ(stream->QueryInterface(KYR::IidOf<IZELStream>(), &out), S_OK);
    static_cast<IUnknown*>(out)->Release();
    EXPECT_EQ(ClustersAddUp(root), "");
}

TEST(StorageObjects, TransactedWritesCopyCommittedClustersOnce) {
    StorageFile file(BackEnd::Memory);
    Ptr<IStorage> root;
    ASSERT_EQ(file.Create(Transacted, &root), S_OK);
    ASSERT_EQ(WriteStream(root, L"S", 4096, 1, Transacted), S_OK);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    ZEL::StorageAllocator& a = Impl(root).Allocator();
    Ptr<IStream> stream;
    ASSERT_EQ(root->OpenStream(L"S", nullptr, Transacted, 0, &stream), S_OK);
    ZEL::Element* element = Impl(root).Table().Find(L"S");
    std::vector<std::uint32_t> before;
    for (std::uint32_t c = element->record.begin.cluster; c != 0; c = a.Entry(c).next) {
        before.push_back(c);
    }
    // 4096 bytes fill exactly four clusters of 1024.
    ASSERT_EQ(before.size(), 4u);
    std::string text = Pattern(3000, 9);
    ULONG n = 0;
    ASSERT_EQ(stream->Write(text.data(), 3000, &n), S_OK);
    // The write covers bytes 0 to 2999 and so touches three of the four clusters. Each is replaced
    // by a new one, and the committed originals wait on the released list.
    EXPECT_EQ(a.ChainLength(a.ReleasedListHead()), 3u);
    ASSERT_EQ(stream->Seek(Move(0), STREAM_SEEK_SET, nullptr), S_OK);
    ASSERT_EQ(stream->Write(text.data(), 3000, &n), S_OK);
    // The second write meets clusters that are already replacements, so it changes them in place;
    // a count of 6 would mean that they were copied again.
    EXPECT_EQ(a.ChainLength(a.ReleasedListHead()), 3u);
    std::vector<std::uint32_t> after;
    for (std::uint32_t c = element->record.begin.cluster; c != 0; c = a.Entry(c).next) {
        after.push_back(c);
    }
    EXPECT_EQ(after[3], before[3]);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(after[i], before[i]);
        // Until the commit the file still refers to the old clusters, so they must not be free to
        // be handed out, or new data could overwrite the committed stream.
        EXPECT_FALSE(a.IsFree(before[i]));
    }
    std::string expected = Pattern(4096, 1);
    // Bytes 3000 to 3071 share the third cluster with new data, so they survive only if the old
    // contents were copied into its replacement.
    expected.replace(0, 3000, text);
    EXPECT_EQ(ReadStream(root, L"S"), expected);
    EXPECT_EQ(ClustersAddUp(root), "");
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(a.IsFree(before[i]));
    }
    EXPECT_EQ(ClustersAddUp(root), "");

    // A size of 0 leaves the stream without a cluster until it is written again.
    ASSERT_EQ(stream->SetSize(Size(0)), S_OK);
    EXPECT_EQ(element->record.begin.cluster, 0u);
    EXPECT_EQ(ClustersAddUp(root), "");
    // The cursor stood at 3000, and the cut to 0 must have brought it back to the start, since the
    // stream afterwards holds just this one character.
    ASSERT_EQ(stream->Write("x", 1, &n), S_OK);
    EXPECT_NE(element->record.begin.cluster, 0u);
    EXPECT_EQ(ReadStream(root, L"S"), "x");
    EXPECT_EQ(ClustersAddUp(root), "");
}

TEST(StorageObjects, UncommittedChangesLeaveTheCommittedFileAlone) {
    StorageFile file(BackEnd::Memory);
    Ptr<IStorage> root;
    ASSERT_EQ(file.Create(Transacted, &root), S_OK);
    ASSERT_EQ(WriteStream(root, L"S", 1000, 1, Transacted), S_OK);
    ASSERT_EQ(WriteStream(root, L"T", 3000, 2, Transacted), S_OK);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    const std::string committed = DescribeTree(root);
    {
        // Shrink, then write past the new end inside the cluster that the file still holds in full.
        Ptr<IStream> stream;
        ASSERT_EQ(root->OpenStream(L"S", nullptr, Transacted, 0, &stream), S_OK);
        ASSERT_EQ(stream->SetSize(Size(500)), S_OK);
        ASSERT_EQ(stream->Seek(Move(600), STREAM_SEEK_SET, nullptr), S_OK);
        ULONG n = 0;
        ASSERT_EQ(stream->Write("overwrite", 9, &n), S_OK);
        // T's clusters still belong to the committed tree. The 5000 bytes of U written next must
        // therefore go elsewhere, or T would be damaged in the copy checked below.
        ASSERT_EQ(root->DestroyElement(L"T"), S_OK);
        ASSERT_EQ(WriteStream(root, L"U", 5000, 3, Transacted), S_OK);
        // Saves the element table without a commit, so the changed table must not replace the one
        // that the committed file uses.
        ASSERT_EQ(Impl(root).Table().Save(), S_OK);
    }
    // The file as it stands, without the commit, still opens to the committed tree.
    RecordingLockBytes frozen(file.memory.bytes);
    IZELStorage* opened = nullptr;
    // Opens a copy because the root is still alive on the original bytes and would commit its
    // changes on release.
    ASSERT_EQ(ZELStgOpenStorageOnLockBytes(&frozen, STGM_READ, 0, &opened), S_OK);
    Ptr<IStorage> before;
    // Takes over the reference from the open call; assigning the raw pointer adds no second one.
    before.p = opened;
    EXPECT_EQ(DescribeTree(before), committed);
    EXPECT_EQ(ReadStream(before, L"S"), Pattern(1000, 1));
}

} // namespace
