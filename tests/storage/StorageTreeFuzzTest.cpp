// Damaged files opened as trees: enumerating, reading, opening below, changing and committing end in a
// value or a documented code; nothing crashes or hangs.
#include "tests/storage/StorageFiles.h"
#include "tests/storage/StorageImages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>

namespace {

// Beside those of damaged images, the codes of the tree's own calls.
std::set<HRESULT> TreeCodes() {
    std::set<HRESULT> codes = DamagedImageCodes;
    codes.insert({STG_E_FILENOTFOUND, STG_E_FILEALREADYEXISTS, STG_E_INVALIDNAME, STG_E_INVALIDPOINTER,
                  STG_E_INVALIDFUNCTION, STG_E_SEEKERROR, STG_E_INVALIDPARAMETER});
    return codes;
}
const std::set<HRESULT> DocumentedCodes = TreeCodes();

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
    deeper.Reset();
    folder.Reset();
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
                for (int i = 0; i < 64; ++i) {
                    hr = stream->Read(buffer, sizeof buffer, &got);
                    codes.push_back(hr);
                    if (hr != S_OK || got == 0) {
                        break;
                    }
                }
                LARGE_INTEGER at;
                at.QuadPart = 700;
                codes.push_back(stream->Seek(at, STREAM_SEEK_SET, nullptr));
                codes.push_back(stream->Write("fuzz", 4, &got));
            }
        } else if (depth < 6) {
            Ptr<IStorage> child;
            codes.push_back(storage->OpenStorage(name.c_str(), nullptr, Transacted, nullptr, 0, &child));
            if (child.p != nullptr) {
                Use(child, depth + 1, codes);
            }
        }
    }
    if (!found.empty()) {
        codes.push_back(storage->DestroyElement(found.front().first.c_str()));
    }
    codes.push_back(WriteStream(storage, L"Added", 1200, 7, Direct));
    codes.push_back(storage->Commit(STGC_DEFAULT));
}

TEST(StorageTreeFuzz, DamagedTreesEndInDocumentedCodes) {
    const Image bases[] = {TreeImage(Direct), TreeImage(Transacted)};
    std::mt19937 random(99);
    auto pick = [&random](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    const std::uint32_t edgeValues[] = {0,   1,    2,    3,          5,          127,
                                        128, 1024, 1025, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    const auto started = std::chrono::steady_clock::now();
    int cases = 0, opened = 0;
    for (; cases < 20000 && std::chrono::steady_clock::now() - started < std::chrono::seconds(60); ++cases) {
        Image image = bases[cases % 2];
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
    EXPECT_GT(opened, cases / 10);
    std::printf("%d damaged trees, %d of them opened\n", cases, opened);
}

} // namespace
