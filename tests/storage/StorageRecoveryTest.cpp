// What storages and streams leave behind when a lock-bytes call fails, a tree is damaged or a caller
// misuses them: the committed tree stays whole, and every walk of a tree ends.
#include "tests/storage/StorageFiles.h"
#include "tests/storage/StorageImages.h"
#include "tests/storage/LargeIntegers.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

using namespace ZEL::CompoundFile;
using Call = RecordingLockBytes::Call;

// The tree an image opens to, read only.
std::string TreeOf(const Image& image) {
    // The lock bytes are declared before root, so root releases the opened storage while they
    // still exist. A failed opening gives a text that DescribeTree does not produce, so a
    // comparison with a real tree fails instead of stopping the test.
    RecordingLockBytes frozen(image);
    IZELStorage* opened = nullptr;
    if (FAILED(ZELStgOpenStorageOnLockBytes(&frozen, STGM_READ, 0, &opened))) {
        return "<open failed>";
    }
    Ptr<IStorage> root;
    root.p = opened;
    return DescribeTree(root);
}

// A failed overwrite inside a committed stream must leave no trace: neither the live root nor the
// image after one more commit may differ from the description taken beforehand.
TEST(StorageRecovery, AFailedCopyOnWriteLeavesTheCommittedBytes) {
    StorageFile file(BackEnd::Memory);
    Ptr<IStorage> root;
    ASSERT_EQ(file.Create(Transacted, &root), S_OK);
    ASSERT_EQ(WriteStream(root, L"S", 4096, 1, Transacted), S_OK);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    const std::string committed = DescribeTree(root);
    {
        Ptr<IStream> stream;
        ASSERT_EQ(root->OpenStream(L"S", nullptr, Transacted, 0, &stream), S_OK);
        ASSERT_EQ(stream->Seek(Move(1000), STREAM_SEEK_SET, nullptr), S_OK);
        // Only WriteAt fails, so whatever the overwrite has to read is still readable. The fault
        // is cleared before the block ends, so the stream's release and the later commit meet
        // working lock bytes.
        file.memory.fault = [](Call call, std::uint64_t, ULONG&) {
            return call == Call::WriteAt ? STG_E_WRITEFAULT : S_OK;
        };
        ULONG n = 0;
        EXPECT_EQ(stream->Write("0123456789", 10, &n), STG_E_WRITEFAULT);
        file.memory.fault = nullptr;
    }
    EXPECT_EQ(DescribeTree(root), committed);
    EXPECT_EQ(ClustersAddUp(root), "");
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    EXPECT_EQ(TreeOf(file.memory.bytes), committed);
    EXPECT_EQ(ReadStream(root, L"S"), Pattern(4096, 1));
}

TEST(StorageRecovery, AFailedLastFlushStillCommits) {
    // The header that names the new state is written: the commit has taken effect, and what follows must
    // treat the new state as the committed one.
    StorageFile file(BackEnd::Memory);
    Ptr<IStorage> root;
    ASSERT_EQ(file.Create(Transacted, &root), S_OK);
    ASSERT_EQ(WriteStream(root, L"S", 3000, 1, Transacted), S_OK);
    std::size_t flushes = 0;
    // The count goes up only for Flush calls, because && looks at the call first. The first flush
    // of the commit succeeds and the second fails, and the commit is still expected to return
    // S_OK.
    file.memory.fault = [&flushes](Call call, std::uint64_t, ULONG&) {
        return call == Call::Flush && ++flushes == 2 ? STG_E_WRITEFAULT : S_OK;
    };
    EXPECT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    file.memory.fault = nullptr;
    ASSERT_EQ(flushes, 2u);
    const std::string committed = TreeOf(file.memory.bytes);
    EXPECT_NE(committed.find("T S 3000"), std::string::npos) << committed;
    // The owed flush is made by the next commit, even when nothing else changed.
    EXPECT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    EXPECT_EQ(file.memory.CountCalls(Call::Flush), 3u);
    {
        Ptr<IStream> stream;
        ASSERT_EQ(root->OpenStream(L"S", nullptr, Transacted, 0, &stream), S_OK);
        std::string text = Pattern(2000, 7);
        ULONG n = 0;
        ASSERT_EQ(stream->Write(text.data(), 2000, &n), S_OK);
    }
    EXPECT_EQ(TreeOf(file.memory.bytes), committed); // the overwrite went to copies
}

// A child storage "Child" with a 2000-byte stream "Inner", released while every write fails: its last
// release commits its table, which fails, and the root keeps the child.
void KeepAChild(StorageFile& file, const Ptr<IStorage>& root) {
    Ptr<IStorage> child;
    // An ASSERT that fails in this helper leaves only the helper, not the test that called it.
    // Both calls are made before the fault is set, so only the release meets it.
    ASSERT_EQ(root->CreateStorage(L"Child", Transacted, 0, 0, &child), S_OK);
    ASSERT_EQ(WriteStream(child, L"Inner", 2000, 3, Transacted), S_OK);
    file.memory.fault = [](Call call, std::uint64_t, ULONG&) {
        return call == Call::WriteAt ? STG_E_WRITEFAULT : S_OK;
    };
    // The release is explicit because it has to happen while the fault is set; left to the
    // destructor, it would come after the fault is cleared and the child's table could be written
    // normally.
    child.Reset();
    file.memory.fault = nullptr;
}

TEST(StorageRecovery, AKeptChildIsHandedOutAgainWithItsReference) {
    StorageFile file(BackEnd::Memory);
    Ptr<IStorage> root;
    ASSERT_EQ(file.Create(Transacted, &root), S_OK);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    KeepAChild(file, root);
    Ptr<IStorage> again;
    ASSERT_EQ(root->OpenStorage(L"Child", nullptr, Transacted, nullptr, 0, &again), S_OK);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK); // must not delete the child that is handed out
    ASSERT_EQ(WriteStream(again, L"Second", 500, 4, Transacted), S_OK);
    EXPECT_EQ(ReadStream(again, L"Inner"), Pattern(2000, 3));
    // The last reference goes before the commit, so that the child's table, which can be written
    // again, is part of what the root commits.
    again.Reset();
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    EXPECT_EQ(ClustersAddUp(root), "");
    const std::string tree = TreeOf(file.memory.bytes);
    EXPECT_NE(tree.find("T Inner 2000"), std::string::npos) << tree;
    EXPECT_NE(tree.find("T Second 500"), std::string::npos) << tree;
}

TEST(StorageRecovery, AKeptChildCanBeReplacedOrDestroyed) {
    for (bool replace : {false, true}) {
        StorageFile file(BackEnd::Memory);
        Ptr<IStorage> root;
        ASSERT_EQ(file.Create(Transacted, &root), S_OK);
        KeepAChild(file, root);
        Ptr<IStorage> fresh;
        if (replace) {
            EXPECT_EQ(root->CreateStorage(L"Child", Transacted | STGM_CREATE, 0, 0, &fresh), S_OK);
        } else {
            EXPECT_EQ(root->DestroyElement(L"Child"), S_OK);
        }
        fresh.Reset();
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
        EXPECT_EQ(ClustersAddUp(root), "") << replace;
        // A replaced child is a new storage with a zero class id and nothing in it, hence the
        // empty braces; a destroyed one leaves an empty tree. Finding Inner in either would mean
        // the kept child had survived.
        EXPECT_EQ(TreeOf(file.memory.bytes), replace ? "S Child 0 {\n}\n" : "") << replace;
    }
}

// The offset in an image of the record named name (the first UTF-16 match).
std::size_t RecordOffset(const Image& image, const wchar_t* name) {
    std::size_t bytes = std::wcslen(name) * sizeof(wchar_t);
    // Compares at every eighth byte from 512 on, and only where a whole record still fits. The
    // zero after the name is checked too: without it a search for "Top" could stop at "TopData",
    // whose first six bytes are the same. A match cannot lie at 0, so 0 can stand for not found.
    for (std::size_t at = 512; at + sizeof(ElementRecord) <= image.size(); at += 8) {
        if (std::memcmp(image.data() + at, name, bytes) == 0 && Get<wchar_t>(image, at + bytes) == 0) {
            return at;
        }
    }
    return 0;
}

// Root with a stream, a "Top" storage with a stream and a "Mid" storage inside it; committed.
Image NestedImage() {
    RecordingLockBytes lockBytes;
    IZELStorage* root = nullptr;
    EXPECT_EQ(ZELStgCreateStorageOnLockBytes(&lockBytes, Transacted, 0, &root), S_OK);
    {
        // Locals go in reverse order, so mid is released before top, and both before the root
        // commits. Each table is thus handed to its parent first, and the commit below finds the
        // whole tree.
        Ptr<IStorage> top, mid;
        EXPECT_EQ(WriteStream(root, L"RootData", 100, 1, Transacted), S_OK);
        EXPECT_EQ(root->CreateStorage(L"Top", Transacted, 0, 0, &top), S_OK);
        EXPECT_EQ(WriteStream(top, L"TopData", 100, 2, Transacted), S_OK);
        EXPECT_EQ(top->CreateStorage(L"Mid", Transacted, 0, 0, &mid), S_OK);
        EXPECT_EQ(WriteStream(mid, L"MidData", 100, 3, Transacted), S_OK);
    }
    EXPECT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    root->Release();
    return lockBytes.bytes;
}

// Makes one storage's record lead to a table or stream that already belongs to another element,
// then checks where it is refused and that the refused calls leave the tree as it was.
TEST(StorageRecovery, ATableReachedTwiceIsRefusedByEveryWalk) {
    const Image base = NestedImage();
    ASSERT_EQ(Get<std::uint32_t>(base, FlagsOffset) & 1, 0u);
    const std::size_t rootRecord = RootInfoOffset + offsetof(RootInfo, root);
    enum Refused { ByTheRoot, ByTop, ByMid };
    struct Case {
        const char* name;
        const wchar_t* patched; // the storage whose record is made to name another chain
        const wchar_t* namesOf; // the element whose chain it names (null: the root's table)
        Refused refused;        // the first table or opening that refuses it
    } cases[] = {{"Top names the root's table", L"Top", nullptr, ByTheRoot},
                 {"Mid names its parent's table", L"Mid", L"Top", ByTop},
                 {"Mid names a stream beside it", L"Mid", L"TopData", ByTop},
                 {"Mid names the root's table", L"Mid", nullptr, ByMid},
                 {"Mid names a stream of the root", L"Mid", L"RootData", ByMid}};
    for (const Case& c : cases) {
        Image image = base;
        std::size_t patched = RecordOffset(image, c.patched);
        std::size_t source = c.namesOf != nullptr ? RecordOffset(image, c.namesOf) : rootRecord;
        ASSERT_NE(patched, 0u);
        ASSERT_NE(source, 0u);
        // Only the two cursors at offset 64 are copied. The name at the start of the record stays,
        // so the element is still found as Top or Mid but leads to the source's chain.
        std::memcpy(image.data() + patched + 64, image.data() + source + 64, 2 * sizeof(Cursor));
        RecordingLockBytes lockBytes(image);
        IZELStorage* opened = nullptr;
        HRESULT hr = ZELStgOpenStorageOnLockBytes(&lockBytes, Transacted, 0, &opened);
        if (c.refused == ByTheRoot) {
            EXPECT_EQ(hr, static_cast<HRESULT>(XZEL::TextCode)) << c.name;
            continue;
        }
        ASSERT_EQ(hr, S_OK) << c.name;
        Ptr<IStorage> root;
        root.p = opened;
        // DescribeTree writes "<cannot open>" for a storage that is refused, so this text already
        // shows the damage and must come out the same after the calls below.
        const std::string before = DescribeTree(root);
        Ptr<IStorage> top, mid;
        EXPECT_EQ(root->OpenStorage(L"Top", nullptr, Transacted, nullptr, 0, &top),
                  c.refused == ByTop ? STG_E_DOCFILECORRUPT : S_OK)
            << c.name;
        StorageFile other(BackEnd::Memory);
        Ptr<IStorage> copy;
        ASSERT_EQ(other.Create(Transacted, &copy), S_OK);
        EXPECT_EQ(root->CopyTo(0, nullptr, nullptr, copy), STG_E_DOCFILECORRUPT) << c.name;
        if (c.refused == ByMid) {
            EXPECT_EQ(top->OpenStorage(L"Mid", nullptr, Transacted, nullptr, 0, &mid), STG_E_DOCFILECORRUPT)
                << c.name;
            EXPECT_EQ(top->DestroyElement(L"Mid"), STG_E_DOCFILECORRUPT) << c.name;
            // Top itself opens, but destroying it means walking down to Mid, where the damage is
            // met. The handle on Top is released first, and the later comparison shows that Top is
            // still whole.
            top.Reset();
            EXPECT_EQ(root->DestroyElement(L"Top"), STG_E_DOCFILECORRUPT) << c.name;
        }
        EXPECT_EQ(root->Commit(STGC_DEFAULT), S_OK);
        EXPECT_EQ(DescribeTree(root), before) << c.name;
        EXPECT_EQ(TreeOf(lockBytes.bytes), before) << c.name;
        EXPECT_EQ(ReadStream(root, L"RootData"), Pattern(100, 1)) << c.name;
    }
}

TEST(StorageRecovery, CopyingAStorageIntoItselfIsRefused) {
    StorageFile file(BackEnd::Memory);
    Ptr<IStorage> root, child, grandchild;
    ASSERT_EQ(file.Create(Transacted, &root), S_OK);
    ASSERT_EQ(root->CreateStorage(L"Child", Transacted, 0, 0, &child), S_OK);
    ASSERT_EQ(child->CreateStorage(L"Grandchild", Transacted, 0, 0, &grandchild), S_OK);
    // Raw pointers, because a Ptr cannot be copied into the list. The targets are the source
    // itself, its child and its grandchild, so a check of direct children alone would miss the
    // last.
    for (IStorage* target : {root.p, child.p, grandchild.p}) {
        EXPECT_EQ(root->CopyTo(0, nullptr, nullptr, target), STG_E_ACCESSDENIED);
    }
    EXPECT_EQ(child->CopyTo(0, nullptr, nullptr, child), STG_E_ACCESSDENIED);
    Ptr<IStorage> sibling;
    ASSERT_EQ(root->CreateStorage(L"Sibling", Transacted, 0, 0, &sibling), S_OK);
    // Sibling lies beside Child and not inside it, so the copy, Grandchild included, has an end
    // and is allowed.
    EXPECT_EQ(child->CopyTo(0, nullptr, nullptr, sibling), S_OK);
}

} // namespace
