// Damaged files opened as trees: enumerating, reading, opening below, changing and committing end in a
// value or a documented code; nothing crashes or hangs.
#include "tests/storage/StorageFiles.h"
#include "tests/storage/StorageImages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <set>

namespace {

// Beside those of damaged images, the codes of the tree's own calls.
std::set<HRESULT> TreeCodes() {
    std::set<HRESULT> codes = DamagedImageCodes;
    codes.insert({STG_E_FILENOTFOUND, STG_E_FILEALREADYEXISTS, STG_E_INVALIDNAME, STG_E_INVALIDPOINTER,
                  STG_E_INVALIDFUNCTION, STG_E_SEEKERROR, STG_E_INVALIDPARAMETER, E_NOTIMPL});
    return codes;
}
const std::set<HRESULT> DocumentedCodes = TreeCodes();

// Bounds three things: the chain in the base images, how far Use goes down, and the longest path
// in the random test. Use needs the limit because a damaged tree might otherwise lead it on
// without end.
constexpr int Deepest = 64;

// An unset, non-numeric, zero or negative value gives 10 seconds, since atoi yields 0 for text
// that is no number. Each test measures the time from its own start.
std::chrono::seconds FuzzTime() {
    const char* text = std::getenv("HOROLAN_STORAGE_FUZZ_SECONDS");
    return std::chrono::seconds(text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 10);
}

// A chain of storages "Level1" to "Level64" below the root, a stream in every eighth of them.
void BuildDeepChain(IStorage* root, DWORD mode) {
    // Index 0 stays null because the root is the caller's, so levels[depth] matches the name
    // "Level" plus depth. The vector gets its full size at once, since a Ptr can be neither copied
    // nor moved when a vector grows.
    std::vector<Ptr<IStorage>> levels(Deepest + 1);
    IStorage* parent = root;
    for (int depth = 1; depth <= Deepest; ++depth) {
        parent->CreateStorage((L"Level" + std::to_wstring(depth)).c_str(), mode, 0, 0, &levels[depth]);
        if (depth % 8 == 0) {
            WriteStream(levels[depth], L"Data", 100u * depth, depth, Direct);
        }
        parent = levels[depth];
    }
}

Image TreeImage(DWORD mode) {
    RecordingLockBytes lockBytes;
    IZELStorage* root = nullptr;
    EXPECT_EQ(ZELStgCreateStorageOnLockBytes(&lockBytes, mode, 0, &root), S_OK);
    WriteStream(root, L"Alpha", 3000, 1, Direct);
    WriteStream(root, L"Beta", 40, 2, Direct);
    Ptr<IStorage> folder, deeper;
    root->CreateStorage(L"Folder", mode, 0, 0, &folder);
    WriteStream(folder, L"Gamma", 9000, 3, Direct);
    folder->CreateStorage(L"Deeper", mode, 0, 0, &deeper);
    WriteStream(deeper, L"Delta", 1500, 4, Direct);
    // Children are released before the root commits, so that the returned image holds what was
    // written in them. BuildDeepChain likewise drops its storages when it returns.
    deeper.Reset();
    folder.Reset();
    BuildDeepChain(root, mode);
    root->Commit(STGC_DEFAULT);
    root->Release();
    return lockBytes.bytes;
}

// Walks and changes a storage; every code met goes to codes.
void Use(IStorage* storage, int depth, std::vector<HRESULT>& codes) {
    Ptr<IEnumSTATSTG> elements;
    HRESULT hr = storage->EnumElements(0, nullptr, 0, &elements);
    codes.push_back(hr);
    if (FAILED(hr)) {
        return;
    }
    STATSTG stat;
    ULONG fetched = 0;
    // Names and types are gathered before anything is changed, because the steps below rename, add
    // and destroy elements of the storage being enumerated. The caller owns each pwcsName and
    // frees it once it is copied.
    std::vector<std::pair<std::wstring, DWORD>> found;
    while ((hr = elements->Next(1, &stat, &fetched)) == S_OK && fetched == 1) {
        found.emplace_back(stat.pwcsName, stat.type);
        CoTaskMemFree(stat.pwcsName);
    }
    codes.push_back(hr);
    for (const auto& [name, type] : found) {
        if (type == STGTY_STREAM) {
            Ptr<IStream> stream;
            codes.push_back(storage->OpenStream(name.c_str(), nullptr, Transacted, 0, &stream));
            if (stream.p != nullptr) {
                char buffer[2048];
                ULONG got = 0;
                // At most 64 reads of 2048 bytes, 131072 in all, so a damaged size that claims far
                // more cannot keep the loop busy.
                for (int i = 0; i < 64; ++i) {
                    hr = stream->Read(buffer, sizeof buffer, &got);
                    codes.push_back(hr);
                    if (hr != S_OK || got == 0) {
                        break;
                    }
                }
                LARGE_INTEGER at;
                // Offset 700 lies inside a 3000-byte stream such as Alpha and beyond the end of
                // the 40-byte Beta, so the write covers both overwriting and growing.
                at.QuadPart = 700;
                codes.push_back(stream->Seek(at, STREAM_SEEK_SET, nullptr));
                codes.push_back(stream->Write("fuzz", 4, &got));
            }
        } else if (depth <= Deepest) {
            Ptr<IStorage> child;
            codes.push_back(storage->OpenStorage(name.c_str(), nullptr, Transacted, nullptr, 0, &child));
            if (child.p != nullptr) {
                // The recursion runs through the child's own changes and commit before this
                // storage makes its own, so commits go from the deepest level up.
                Use(child, depth + 1, codes);
            }
        }
    }
    if (!found.empty()) {
        const std::wstring& first = found.front().first;
        const std::wstring& last = found.back().first;
        // With a single element, first and last are the same name, so a rename that succeeds makes
        // the move and the destroy below look for a name that is gone. STG_E_FILENOTFOUND is among
        // the accepted codes.
        codes.push_back(storage->RenameElement(last.c_str(), L"Renamed"));
        // A copy of the storage into a new one beside the tree, and a move as the platform's own
        // storage makes it: copy, then destroy.
        Ptr<IStorage> copy;
        codes.push_back(storage->CreateStorage(L"Copy", Transacted | STGM_CREATE, 0, 0, &copy));
        if (copy.p != nullptr && depth == 0) {
            codes.push_back(storage->CopyTo(0, nullptr, nullptr, copy));
        }
        codes.push_back(storage->MoveElementTo(first.c_str(), copy, first.c_str(), STGMOVE_MOVE));
        codes.push_back(storage->DestroyElement(first.c_str()));
    }
    codes.push_back(WriteStream(storage, L"Added", 1200, 7, Direct));
    codes.push_back(storage->Commit(STGC_DEFAULT));
}

TEST(StorageTreeFuzz, DamagedTreesEndInDocumentedCodes) {
    const Image bases[] = {TreeImage(Direct), TreeImage(Transacted)};
    // The fixed seed gives case number n the same changes in every run of one build; the time
    // limit only decides how many cases are reached. The number in the failure message is
    // therefore enough to find the case again.
    std::mt19937 random(99);
    auto pick = [&random](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    const std::uint32_t edgeValues[] = {0,   1,    2,    3,          5,          127,
                                        128, 1024, 1025, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    const auto started = std::chrono::steady_clock::now();
    int cases = 0, opened = 0;
    for (; cases < 20000 && std::chrono::steady_clock::now() - started < FuzzTime(); ++cases) {
        Image image = bases[cases % 2];
        // One to three changes. The size check keeps image.size() - 512 above zero, as pick cannot
        // take 0, and it ends the changes once a truncation has left 600 bytes or fewer.
        for (std::size_t changes = 1 + pick(3); changes > 0 && image.size() > 600; --changes) {
            std::size_t offset = pick(4) == 0 ? pick(512) : 512 + pick(image.size() - 512);
            switch (pick(4)) {
            case 0:
                image[offset] ^= static_cast<std::uint8_t>(1u << pick(8));
                break;
            case 1:
                image.resize(512 + pick(image.size() - 512));
                break;
            default:
                // Choices 2 and 3, half of the changes, come here. The offset is rounded down to a
                // multiple of four, 1030 to 1028 for example, and a word that would stick out of
                // an image cut to an uneven length is left alone. Two times in three the value is
                // one of edgeValues, otherwise it is random.
                offset &= ~std::size_t(3);
                if (offset + 4 <= image.size()) {
                    Put<std::uint32_t>(image, offset,
                                       pick(3) == 0 ? static_cast<std::uint32_t>(random())
                                                    : edgeValues[pick(std::size(edgeValues))]);
                }
            }
        }
        RecordingLockBytes lockBytes(image);
        IZELStorage* root = nullptr;
        std::vector<HRESULT> codes{ZELStgOpenStorageOnLockBytes(&lockBytes, Transacted, 0, &root)};
        if (root != nullptr) {
            ++opened;
            Use(root, 0, codes);
            root->Release();
        }
        for (HRESULT code : codes) {
            ASSERT_TRUE(DocumentedCodes.count(code)) << "case " << cases << ": code 0x" << std::hex << code;
        }
    }
    EXPECT_GE(cases, 300);
    // Without this the test could pass on images that the opening refuses outright, and Use would
    // hardly run.
    EXPECT_GT(opened, cases / 10);
    std::printf("%d damaged trees, %d of them opened\n", cases, opened);
}

// The storages along a path of names below the root, opened level by level and released together.
class OpenedPath {
public:
    OpenedPath(IStorage* root, const std::vector<std::wstring>& path) {
        // The extra reference lets the destructor treat the root like the opened levels, and an
        // empty path ends at the root itself. When an opening fails, the constructor still returns
        // normally, so the destructor releases the levels reached so far.
        root->AddRef();
        levels_.push_back(root);
        for (const std::wstring& name : path) {
            IStorage* next = nullptr;
            if (FAILED(levels_.back()->OpenStorage(name.c_str(), nullptr, Transacted, nullptr, 0, &next))) {
                return;
            }
            levels_.push_back(next);
        }
        complete_ = true;
    }
    ~OpenedPath() {
        for (auto level = levels_.rbegin(); level != levels_.rend(); ++level) {
            (*level)->Release();
        }
    }
    OpenedPath(const OpenedPath&) = delete;
    OpenedPath& operator=(const OpenedPath&) = delete;

    // The storage at the end of the path; null when one along it is missing.
    IStorage* Last() const { return complete_ ? levels_.back() : nullptr; }

private:
    std::vector<IStorage*> levels_;
    bool complete_ = false;
};

// Starts from a sound tree and makes valid calls, so exact results are asserted and not just
// membership in a set of codes. Both modes draw on one time budget, because started is set outside
// the loop over them.
TEST(StorageTreeFuzz, RandomUseKeepsTreesSoundAndReadsThemBack) {
    std::mt19937 random(2026);
    auto pick = [&random](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    const auto started = std::chrono::steady_clock::now();
    int steps = 0, deepest = 0;
    for (DWORD mode : {Transacted, Direct}) {
        StorageFile file(BackEnd::Memory);
        Ptr<IStorage> root;
        ASSERT_EQ(file.Create(mode, &root), S_OK);
        // The storages made so far, as paths; the root is the empty path.
        std::vector<std::vector<std::wstring>> storages{{}};
        int names = 0;
        for (int step = 0; step < 4000 && std::chrono::steady_clock::now() - started < FuzzTime(); ++step) {
            ++steps;
            // Half the steps go on from the newest storage, so that the tree grows deep.
            std::vector<std::wstring> path =
                storages[pick(2) == 0 ? storages.size() - 1 : pick(storages.size())];
            auto held = std::make_unique<OpenedPath>(root, path);
            IStorage* storage = held->Last();
            if (storage == nullptr) {
                continue; // destroyed or moved away since
            }
            // The counter goes up with each name, so a new name cannot clash with one already in
            // the tree, and a recorded path whose storage was renamed or destroyed does not come
            // to mean another storage.
            std::wstring name = L"e" + std::to_wstring(names++);
            std::vector<std::pair<std::wstring, DWORD>> found;
            {
                Ptr<IEnumSTATSTG> elements;
                ASSERT_EQ(storage->EnumElements(0, nullptr, 0, &elements), S_OK);
                STATSTG stat;
                while (elements->Next(1, &stat, nullptr) == S_OK) {
                    found.emplace_back(stat.pwcsName, stat.type);
                    CoTaskMemFree(stat.pwcsName);
                }
            }
            // "none" matches no element, since the names made here are "e" and a number. In an
            // empty storage the rename therefore reports STG_E_FILENOTFOUND, and the copy step
            // ends when it cannot open its source, as it also does for a stream.
            const std::wstring existing = found.empty() ? L"none" : found[pick(found.size())].first;
            // Choice 7, the default branch, makes a storage below this one, so it is left out when
            // the path is already 64 names long.
            switch (pick(path.size() < Deepest ? 8 : 7)) {
            case 0:
            case 1:
                ASSERT_EQ(WriteStream(storage, name.c_str(), pick(5000), step, Direct), S_OK);
                break;
            case 2:
                ASSERT_EQ(storage->RenameElement(existing.c_str(), name.c_str()),
                          found.empty() ? STG_E_FILENOTFOUND : S_OK);
                break;
            case 3:
                if (!found.empty()) {
                    ASSERT_EQ(storage->DestroyElement(existing.c_str()), S_OK);
                }
                break;
            case 4:
            case 5: {
                // A copy of an element's storage into a new one beside it, or a move: copy, then destroy.
                Ptr<IStorage> from, into;
                if (FAILED(storage->OpenStorage(existing.c_str(), nullptr, Transacted, nullptr, 0, &from))) {
                    break;
                }
                ASSERT_EQ(storage->CreateStorage(name.c_str(), Transacted, 0, 0, &into), S_OK);
                ASSERT_EQ(from->CopyTo(0, nullptr, nullptr, into), S_OK);
                from.Reset();
                into.Reset();
                if (pick(2) == 0) {
                    ASSERT_EQ(storage->DestroyElement(existing.c_str()), S_OK);
                }
                std::vector<std::wstring> copied = path;
                copied.push_back(name);
                storages.push_back(copied);
                break;
            }
            case 6:
                ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
                break;
            default: {
                Ptr<IStorage> child;
                ASSERT_EQ(storage->CreateStorage(name.c_str(), Transacted, 0, 0, &child), S_OK);
                std::vector<std::wstring> deeper = path;
                deeper.push_back(name);
                storages.push_back(deeper);
                deepest = std::max(deepest, static_cast<int>(deeper.size()));
                // Deep chains come from going on from the newest storage.
                for (int more = 0; more < 3 && deeper.size() < Deepest; ++more) {
                    // From a path of 10 names this branch reaches 14, one level made above and
                    // three here; from 62 it stops at 64.
                    Ptr<IStorage> next;
                    std::wstring nextName = L"e" + std::to_wstring(names++);
                    ASSERT_EQ(child->CreateStorage(nextName.c_str(), Transacted, 0, 0, &next), S_OK);
                    deeper.push_back(nextName);
                    storages.push_back(deeper);
                    // Passes the reference on by hand: child lets go of the outer storage and
                    // takes over next's pointer, and next is cleared so that its destructor does
                    // not release what child now holds.
                    child.Reset();
                    child.p = next.p;
                    next.p = nullptr;
                }
                deepest = std::max(deepest, static_cast<int>(deeper.size()));
            }
            }
            // The path is released before the check, so the changes made through it have reached
            // the root by the time of the commit.
            held.reset();
            if (step % 50 == 49) {
                // The committed file reads back as the tree in memory, and every cluster is accounted for.
                ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
                const std::string inMemory = DescribeTree(root);
                ASSERT_EQ(ClustersAddUp(root), "") << "step " << step;
                RecordingLockBytes frozen(file.memory.bytes);
                IZELStorage* opened = nullptr;
                ASSERT_EQ(ZELStgOpenStorageOnLockBytes(&frozen, STGM_READ, 0, &opened), S_OK);
                Ptr<IStorage> reread;
                reread.p = opened;
                ASSERT_EQ(DescribeTree(reread), inMemory) << "step " << step;
            }
        }
    }
    EXPECT_EQ(deepest, Deepest);
    std::printf("%d steps, %d storages deep\n", steps, deepest);
}

} // namespace
