// Commits cut short at any write, or losing any of the writes since the last flush, leave the old tree or
// the new one; a failure of any lock-bytes call is answered with a code, or got over, and leaves the file
// sound.
#include "tests/storage/StorageFiles.h"
#include "tests/storage/StorageImages.h"
#include "tests/storage/LargeIntegers.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Call = RecordingLockBytes::Call;

// The tree of an image, or why it does not open.
std::string TreeOf(const Image& image) {
    RecordingLockBytes lockBytes(image);
    IZELStorage* opened = nullptr;
    HRESULT hr = ZELStgOpenStorageOnLockBytes(&lockBytes, STGM_READ, 0, &opened);
    if (FAILED(hr)) {
        return "<open failed " + std::to_string(hr) + ">";
    }
    Ptr<IStorage> root;
    root.p = opened;
    std::string tree = DescribeTree(root);
    std::string clusters = ClustersAddUp(root);
    return clusters.empty() ? tree : "<" + clusters + ">";
}

void BuildBaseline(IStorage* root) {
    WriteStream(root, L"First", 5000, 1, Direct);
    WriteStream(root, L"Doomed", 3000, 2, Direct);
    WriteStream(root, L"Named", 100, 3, Direct);
    Ptr<IStorage> folder;
    root->CreateStorage(L"Folder", Transacted, 0, 0, &folder);
    WriteStream(folder, L"Inner", 9000, 4, Direct);
}

// Changes every kind of thing; the codes of the calls that failed are added to failures.
void Change(IStorage* root, std::vector<HRESULT>& failures) {
    auto note = [&failures](HRESULT hr) {
        if (FAILED(hr)) {
            failures.push_back(hr);
        }
    };
    {
        Ptr<IStream> first;
        note(root->OpenStream(L"First", nullptr, Direct, 0, &first));
        if (first.p != nullptr) {
            std::string text = Pattern(6000, 9);
            ULONG n = 0;
            note(first->Seek(Move(1500), STREAM_SEEK_SET, nullptr));
            note(first->Write(text.data(), static_cast<ULONG>(text.size()), &n));
        }
    }
    note(root->DestroyElement(L"Doomed"));
    note(root->RenameElement(L"Named", L"Renamed"));
    note(WriteStream(root, L"Added", 20000, 5, Direct));
    Ptr<IStorage> folder;
    note(root->OpenStorage(L"Folder", nullptr, Transacted, nullptr, 0, &folder));
    if (folder.p != nullptr) {
        Ptr<IStream> inner;
        note(folder->OpenStream(L"Inner", nullptr, Direct, 0, &inner));
        if (inner.p != nullptr) {
            ULARGE_INTEGER size;
            size.QuadPart = 700;
            note(inner->SetSize(size));
        }
        Ptr<IStorage> deeper;
        note(folder->CreateStorage(L"Deeper", Transacted, 0, 0, &deeper));
        if (deeper.p != nullptr) {
            note(WriteStream(deeper, L"Leaf", 2500, 6, Direct));
        }
    }
}

struct Recorded {
    Image baseline, changed;
    std::vector<RecordingLockBytes::Record> log;
};

// A committed baseline, reopened; then the change and its commit, recorded call by call.
Recorded Record() {
    Recorded recorded;
    RecordingLockBytes lockBytes;
    {
        IZELStorage* root = nullptr;
        EXPECT_EQ(ZELStgCreateStorageOnLockBytes(&lockBytes, Transacted, 0, &root), S_OK);
        BuildBaseline(root);
        EXPECT_EQ(root->Commit(STGC_DEFAULT), S_OK);
        root->Release();
    }
    recorded.baseline = lockBytes.bytes;
    IZELStorage* root = nullptr;
    EXPECT_EQ(ZELStgOpenStorageOnLockBytes(&lockBytes, Transacted, 0, &root), S_OK);
    lockBytes.log.clear();
    std::vector<HRESULT> failures;
    Change(root, failures);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    recorded.changed = lockBytes.bytes;
    recorded.log = lockBytes.log;
    root->Release();
    return recorded;
}

void Apply(Image& image, const RecordingLockBytes::Record& r) {
    if (r.call == Call::WriteAt) {
        if (image.size() < r.offset + r.data.size()) {
            image.resize(r.offset + r.data.size());
        }
        std::copy(r.data.begin(), r.data.end(), image.begin() + static_cast<std::ptrdiff_t>(r.offset));
    } else if (r.call == Call::SetSize) {
        image.resize(r.offset);
    }
}

TEST(StorageCrash, EveryPrefixOfTheWritesLeavesTheOldOrTheNewTree) {
    Recorded recorded = Record();
    const std::string oldTree = TreeOf(recorded.baseline);
    const std::string newTree = TreeOf(recorded.changed);
    ASSERT_EQ(oldTree.find('<'), std::string::npos) << oldTree;
    ASSERT_EQ(newTree.find('<'), std::string::npos) << newTree;
    ASSERT_NE(oldTree, newTree);
    ASSERT_NE(newTree.find("Deeper"), std::string::npos);
    Image image = recorded.baseline;
    int olds = 0, news = 0;
    for (std::size_t k = 0; k <= recorded.log.size(); ++k) {
        std::string tree = TreeOf(image);
        EXPECT_TRUE(tree == oldTree || tree == newTree)
            << "after " << k << " of " << recorded.log.size() << ": " << tree;
        (tree == oldTree ? olds : news)++;
        if (k < recorded.log.size()) {
            Apply(image, recorded.log[k]);
        }
    }
    EXPECT_EQ(image, recorded.changed);
    EXPECT_GT(olds, 0);
    EXPECT_GT(news, 0);
}

TEST(StorageCrash, LosingAnyWritesSinceTheLastFlushLeavesTheOldOrTheNewTree) {
    Recorded recorded = Record();
    const std::string oldTree = TreeOf(recorded.baseline);
    const std::string newTree = TreeOf(recorded.changed);
    // The writes between two flushes may reach the disk in any part and order.
    std::vector<std::vector<RecordingLockBytes::Record>> segments(1);
    for (const auto& r : recorded.log) {
        if (r.call == Call::Flush) {
            segments.emplace_back();
        } else {
            segments.back().push_back(r);
        }
    }
    ASSERT_GE(segments.size(), 3u);
    std::mt19937 random(7);
    Image done = recorded.baseline;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        for (int trial = 0; trial < 60; ++trial) {
            Image image = done;
            for (const auto& r : segments[s]) {
                if (random() % 2 == 0) {
                    Apply(image, r);
                }
            }
            std::string tree = TreeOf(image);
            EXPECT_TRUE(tree == oldTree || tree == newTree)
                << "segment " << s << " trial " << trial << ": " << tree;
        }
        for (const auto& r : segments[s]) {
            Apply(done, r);
        }
    }
    EXPECT_EQ(TreeOf(done), newTree);
}

TEST(StorageCrash, AFailingCallIsAnsweredAndLeavesTheFileSound) {
    Recorded recorded = Record();
    const std::string oldTree = TreeOf(recorded.baseline);
    int failedRuns = 0;
    for (std::size_t failing = 0;; ++failing) {
        RecordingLockBytes lockBytes(recorded.baseline);
        IZELStorage* root = nullptr;
        ASSERT_EQ(ZELStgOpenStorageOnLockBytes(&lockBytes, Transacted, 0, &root), S_OK);
        std::size_t calls = 0;
        bool hit = false;
        lockBytes.fault = [&](Call call, std::uint64_t, ULONG&) -> HRESULT {
            if (calls++ != failing) {
                return S_OK;
            }
            hit = true;
            return call == Call::ReadAt ? STG_E_READFAULT : STG_E_WRITEFAULT;
        };
        std::vector<HRESULT> failures;
        Change(root, failures);
        HRESULT committed = root->Commit(STGC_DEFAULT);
        if (FAILED(committed)) {
            failures.push_back(committed);
        }
        lockBytes.fault = nullptr;
        std::string inMemory = DescribeTree(root);
        Image image = lockBytes.bytes;
        std::string stored = TreeOf(image);
        root->Release();
        if (!hit) {
            EXPECT_TRUE(failures.empty());
            break;
        }
        ++failedRuns;
        // A failure reaches the caller as a code, or the library got over it: a storage whose commit on its
        // last release failed is committed again with its parent, and a file left longer than it needs
        // to be after a commit is no harm. The file then holds exactly the tree in memory.
        if (failures.empty()) {
            EXPECT_EQ(stored, inMemory) << "call " << failing << " failed unnoticed";
        }
        if (SUCCEEDED(committed)) {
            EXPECT_EQ(stored, inMemory) << "call " << failing;
        } else {
            EXPECT_TRUE(stored == oldTree || stored == inMemory) << "call " << failing << ": " << stored;
        }
        EXPECT_EQ(stored.find('<'), std::string::npos) << "call " << failing << ": " << stored;
    }
    EXPECT_GT(failedRuns, 20);
}

} // namespace
