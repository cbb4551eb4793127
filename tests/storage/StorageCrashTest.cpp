// Commits cut short at any write, or losing any of the writes since the last flush, leave the old tree or
// the new one; a failing write, flush or resize is answered with a code and leaves the last committed
// tree. Every scenario runs for cluster shifts 9, 10, 12 and 17, direct and transacted roots, the first
// commit after an open and a later one, on memory, on the plain file and on the mapped file.
//
// HOROLAN_STORAGE_CRASH_TRIALS sets how many random subsets are tried between two flushes (default 12);
// HOROLAN_STORAGE_CRASH_ALL runs the file back ends at every shift too.
#include "storage/FileLockBytes.h"
#include "storage/MemMappedLockBytes.h"
#include "tests/storage/LargeIntegers.h"
#include "tests/storage/StorageFiles.h"
#include "tests/storage/StorageImages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>

namespace {

using Call = RecordingLockBytes::Call;
using Log = std::vector<RecordingLockBytes::Record>;

struct Scenario {
    std::uint32_t shift;
    bool transacted;
    bool laterCommit; // the commit recorded is the second of its session, not the first
    BackEnd kind;
};

std::string Name(const Scenario& s) {
    return "shift " + std::to_string(s.shift) + (s.transacted ? " transacted" : " direct") +
           (s.laterCommit ? " later" : " first") + " commit on " + BackEndName(s.kind);
}

// Every shift in memory; the plain and the mapped file at shift 10, or at every shift when
// HOROLAN_STORAGE_CRASH_ALL is set.
std::vector<Scenario> AllScenarios() {
    const bool everyShiftOnFiles = std::getenv("HOROLAN_STORAGE_CRASH_ALL") != nullptr;
    std::vector<Scenario> all;
    for (std::uint32_t shift : {9u, 10u, 12u, 17u}) {
        for (bool transacted : {false, true}) {
            for (bool later : {false, true}) {
                for (BackEnd kind : AllBackEnds) {
                    if (kind == BackEnd::Memory || shift == 10 || everyShiftOnFiles) {
                        all.push_back({shift, transacted, later, kind});
                    }
                }
            }
        }
    }
    return all;
}

int Trials() {
    const char* text = std::getenv("HOROLAN_STORAGE_CRASH_TRIALS");
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 12;
}

DWORD ModeOf(const Scenario& s) {
    return s.transacted ? Transacted : Direct;
}

std::vector<std::uint8_t> FileBytes(const std::wstring& path) {
    std::ifstream in(std::string(path.begin(), path.end()), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void SaveBytes(const std::wstring& path, const Image& image) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD done = 0;
    WriteFile(file, image.data(), static_cast<DWORD>(image.size()), &done, nullptr);
    CloseHandle(file);
}

// A compound file of a scenario's back end whose lock-bytes calls are recorded: in memory, or a real file
// at path through the plain or the mapped lock bytes.
class RecordedFile {
public:
    RecordedFile(const Scenario& s, const std::wstring& path, bool create) {
        if (s.kind == BackEnd::Memory) {
            recorder_ = std::make_unique<RecordingLockBytes>();
            return;
        }
        Image image = create ? Image() : FileBytes(path);
        ZEL::String name(path.c_str());
        DWORD mode = ModeOf(s) | (create ? STGM_CREATE : 0);
        inner_ = s.kind == BackEnd::File
                     ? static_cast<ILockBytes*>(ZEL::FileLockBytes::Create(name, mode, create, 0))
                     : ZEL::MemMappedLockBytes::Create(name, create, 64 << 20, 64 << 10, 64 << 10, mode);
        recorder_ = std::make_unique<RecordingLockBytes>(inner_, std::move(image));
    }
    ~RecordedFile() {
        if (inner_ != nullptr) {
            inner_->Release();
        }
    }
    RecordedFile(const RecordedFile&) = delete;
    RecordedFile& operator=(const RecordedFile&) = delete;

    RecordingLockBytes& Recorder() { return *recorder_; }
    void Adopt(const Image& image) { recorder_->bytes = image; }

private:
    ILockBytes* inner_ = nullptr;
    std::unique_ptr<RecordingLockBytes> recorder_;
};

// Opens images of one scenario's back end read-only and describes their trees.
class Reopener {
public:
    explicit Reopener(BackEnd kind) : kind_(kind) {}

    std::string TreeOf(const Image& image) {
        IZELStorage* opened = nullptr;
        RecordingLockBytes memory(image);
        HRESULT hr = E_FAIL;
        std::wstring path = folder_ / L"prefix.zcf";
        if (kind_ == BackEnd::Memory) {
            hr = ZELStgOpenStorageOnLockBytes(&memory, STGM_READ, 0, &opened);
        } else {
            Update(path, image);
            DWORD options = kind_ == BackEnd::Mapped ? ZEL::MapTheFile : 0;
            hr = ZELStgOpenStorage(path.c_str(), STGM_READ | STGM_SHARE_EXCLUSIVE, options, 64 << 20,
                                   64 << 10, &opened);
        }
        if (FAILED(hr)) {
            return "<open failed " + std::to_string(hr) + ">";
        }
        Ptr<IStorage> root;
        root.p = opened;
        std::string tree = DescribeTree(root);
        std::string clusters = ClustersAddUp(root);
        return clusters.empty() ? tree : "<" + clusters + ">";
    }

private:
    // Brings the file to the image, writing only the pieces that differ from what it holds.
    void Update(const std::wstring& path, const Image& image) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
        constexpr std::size_t Piece = 4096;
        for (std::size_t at = 0; at < image.size(); at += Piece) {
            std::size_t n = std::min(Piece, image.size() - at);
            if (at + n <= onDisk_.size() &&
                std::equal(image.begin() + at, image.begin() + at + n, onDisk_.begin() + at)) {
                continue;
            }
            LARGE_INTEGER offset;
            offset.QuadPart = static_cast<LONGLONG>(at);
            SetFilePointerEx(file, offset, nullptr, FILE_BEGIN);
            DWORD done = 0;
            WriteFile(file, image.data() + at, static_cast<DWORD>(n), &done, nullptr);
        }
        LARGE_INTEGER size;
        size.QuadPart = static_cast<LONGLONG>(image.size());
        SetFilePointerEx(file, size, nullptr, FILE_BEGIN);
        SetEndOfFile(file);
        CloseHandle(file);
        onDisk_ = image;
    }

    BackEnd kind_;
    TempFolder folder_;
    Image onDisk_;
};

// A tree whose map takes several clusters at the small shifts, so that a commit writes only some of them.
void BuildBaseline(IStorage* root) {
    WriteStream(root, L"Bulk", 256 << 10, 7, Direct);
    WriteStream(root, L"First", 5000, 1, Direct);
    WriteStream(root, L"Doomed", 3000, 2, Direct);
    WriteStream(root, L"Named", 100, 3, Direct);
    Ptr<IStorage> folder;
    root->CreateStorage(L"Folder", Transacted, 0, 0, &folder);
    WriteStream(folder, L"Inner", 9000, 4, Direct);
}

// Changes every kind of thing; round tells two changes of one session apart. A direct root writes stream
// bytes where they stand, so its changes add to streams rather than overwrite them. The codes of the
// calls that failed are added to failures.
void Change(IStorage* root, bool transacted, int round, std::vector<HRESULT>& failures) {
    auto note = [&failures](HRESULT hr) {
        if (FAILED(hr)) {
            failures.push_back(hr);
        }
    };
    std::wstring suffix = std::to_wstring(round);
    {
        Ptr<IStream> first;
        note(root->OpenStream(L"First", nullptr, Direct, 0, &first));
        if (first.p != nullptr) {
            std::string text = Pattern(6000, 9 + round);
            ULONG n = 0;
            note(first->Seek(Move(transacted ? 1500 : 0), transacted ? STREAM_SEEK_SET : STREAM_SEEK_END,
                             nullptr));
            note(first->Write(text.data(), static_cast<ULONG>(text.size()), &n));
        }
    }
    note(root->DestroyElement(round == 0 ? L"Doomed" : L"Added0"));
    note(root->RenameElement(round == 0 ? L"Named" : L"Renamed0", (L"Renamed" + suffix).c_str()));
    note(WriteStream(root, (L"Added" + suffix).c_str(), 20000, 5 + round, Direct));
    Ptr<IStorage> folder;
    note(root->OpenStorage(L"Folder", nullptr, Transacted, nullptr, 0, &folder));
    if (folder.p != nullptr) {
        Ptr<IStream> inner;
        note(folder->OpenStream(L"Inner", nullptr, Direct, 0, &inner));
        if (inner.p != nullptr) {
            note(inner->SetSize(Size(round == 0 ? 700 : 300)));
        }
        Ptr<IStorage> deeper;
        note(folder->CreateStorage((L"Deeper" + suffix).c_str(), Transacted, 0, 0, &deeper));
        if (deeper.p != nullptr) {
            note(WriteStream(deeper, L"Leaf", 2500, 6 + round, Direct));
        }
    }
}

struct Recorded {
    Image baseline, changed;
    Log log;
};

// A committed baseline, reopened; for a later commit one change is committed first. Then the change and
// its commit, recorded call by call.
Recorded Record(const Scenario& s, const std::wstring& path) {
    Recorded recorded;
    {
        RecordedFile file(s, path, true);
        IZELStorage* root = nullptr;
        EXPECT_EQ(ZELStgCreateStorageOnLockBytes(&file.Recorder(), ModeOf(s), s.shift, &root), S_OK);
        BuildBaseline(root);
        EXPECT_EQ(root->Commit(STGC_DEFAULT), S_OK);
        root->Release();
        recorded.baseline = file.Recorder().bytes;
    }
    RecordedFile file(s, path, false);
    file.Adopt(recorded.baseline);
    IZELStorage* root = nullptr;
    EXPECT_EQ(ZELStgOpenStorageOnLockBytes(&file.Recorder(), ModeOf(s), 0, &root), S_OK);
    std::vector<HRESULT> failures;
    int round = 0;
    if (s.laterCommit) {
        Change(root, s.transacted, round++, failures);
        EXPECT_EQ(root->Commit(STGC_DEFAULT), S_OK);
        recorded.baseline = file.Recorder().bytes;
    }
    file.Recorder().log.clear();
    Change(root, s.transacted, round, failures);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    recorded.changed = file.Recorder().bytes;
    recorded.log = file.Recorder().log;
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

class StorageCrash : public ::testing::TestWithParam<Scenario> {
protected:
    TempFolder folder_;
    std::wstring Path() const { return folder_ / L"recorded.zcf"; }
};

TEST_P(StorageCrash, EveryPrefixOfTheWritesLeavesTheOldOrTheNewTree) {
    const Scenario s = GetParam();
    Recorded recorded = Record(s, Path());
    Reopener reopen(s.kind);
    const std::string oldTree = reopen.TreeOf(recorded.baseline);
    const std::string newTree = reopen.TreeOf(recorded.changed);
    ASSERT_EQ(oldTree.find('<'), std::string::npos) << oldTree;
    ASSERT_EQ(newTree.find('<'), std::string::npos) << newTree;
    ASSERT_NE(oldTree, newTree);
    ASSERT_NE(newTree.find("Deeper"), std::string::npos);
    Image image = recorded.baseline;
    int olds = 0, news = 0;
    for (std::size_t k = 0; k <= recorded.log.size(); ++k) {
        std::string tree = reopen.TreeOf(image);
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

TEST_P(StorageCrash, LosingAnyWritesSinceTheLastFlushLeavesTheOldOrTheNewTree) {
    const Scenario s = GetParam();
    Recorded recorded = Record(s, Path());
    Reopener reopen(s.kind);
    const std::string oldTree = reopen.TreeOf(recorded.baseline);
    const std::string newTree = reopen.TreeOf(recorded.changed);
    // The writes between two flushes may reach the disk in any part and order.
    std::vector<Log> segments(1);
    for (const auto& r : recorded.log) {
        if (r.call == Call::Flush) {
            segments.emplace_back();
        } else {
            segments.back().push_back(r);
        }
    }
    ASSERT_GE(segments.size(), 3u);
    std::mt19937 random(7 + s.shift);
    Image done = recorded.baseline;
    const int trials = Trials();
    for (std::size_t segment = 0; segment < segments.size(); ++segment) {
        for (int trial = 0; trial < trials && !segments[segment].empty(); ++trial) {
            Image image = done;
            for (const auto& r : segments[segment]) {
                if (random() % 2 == 0) {
                    Apply(image, r);
                }
            }
            std::string tree = reopen.TreeOf(image);
            EXPECT_TRUE(tree == oldTree || tree == newTree)
                << "segment " << segment << " trial " << trial << ": " << tree;
        }
        for (const auto& r : segments[segment]) {
            Apply(done, r);
        }
    }
    EXPECT_EQ(reopen.TreeOf(done), newTree);
}

TEST_P(StorageCrash, AFailingWriteFlushOrResizeLeavesTheLastCommittedTree) {
    const Scenario s = GetParam();
    Recorded recorded = Record(s, Path());
    Reopener reopen(s.kind);
    const std::string oldTree = reopen.TreeOf(recorded.baseline);
    int failedRuns = 0;
    for (std::size_t failing = 0;; ++failing) {
        SaveBytes(Path(), recorded.baseline);
        RecordedFile file(s, Path(), false);
        file.Adopt(recorded.baseline);
        RecordingLockBytes& lockBytes = file.Recorder();
        IZELStorage* root = nullptr;
        ASSERT_EQ(ZELStgOpenStorageOnLockBytes(&lockBytes, ModeOf(s), 0, &root), S_OK);
        std::size_t calls = 0;
        bool hit = false;
        lockBytes.fault = [&](Call call, std::uint64_t, ULONG&) -> HRESULT {
            if (call == Call::ReadAt || call == Call::Stat || calls++ != failing) {
                return S_OK;
            }
            hit = true;
            return STG_E_WRITEFAULT;
        };
        std::vector<HRESULT> failures;
        Change(root, s.transacted, s.laterCommit ? 1 : 0, failures);
        HRESULT committed = root->Commit(STGC_DEFAULT);
        lockBytes.fault = nullptr;
        const std::string inMemory = DescribeTree(root);
        const std::string stored = reopen.TreeOf(lockBytes.bytes);
        root->Release();
        if (!hit) {
            EXPECT_TRUE(failures.empty());
            EXPECT_EQ(committed, S_OK);
            break;
        }
        ++failedRuns;
        // A commit that answers success has put the tree in memory into the file; one that fails has left
        // the file with the tree it held before. A failure of a change itself is answered with a code.
        if (SUCCEEDED(committed)) {
            EXPECT_EQ(stored, inMemory) << "call " << failing;
            EXPECT_FALSE(failures.empty() && stored != reopen.TreeOf(recorded.changed))
                << "call " << failing << " failed unnoticed";
        } else {
            EXPECT_EQ(stored, oldTree) << "call " << failing;
        }
        EXPECT_EQ(stored.find('<'), std::string::npos) << "call " << failing << ": " << stored;
    }
    EXPECT_GT(failedRuns, 5);
}

INSTANTIATE_TEST_SUITE_P(AllScenarios, StorageCrash, ::testing::ValuesIn(AllScenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             std::string name = Name(info.param);
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

} // namespace
