// Damaged and truncated files: every case ends in a value or one of the library's documented codes.
#include "tests/storage/AllocatorWorkload.h"
#include "tests/storage/StorageImages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>

namespace {

using namespace ZEL::CompoundFile;

// Damages valid images at random and requires that opening and using them ends in a known code.
// Two base images come from the allocator workload, one direct and one transacted; the test
// changes a copy in one to three places and passes it to UseImage, which returns the codes it met.
// An image that cannot be opened gives a single code, so a longer list shows that the allocator
// got past opening.
Image WorkloadImage(DWORD mode, unsigned seed) {
    FileUnderTest file(true, mode);
    EXPECT_EQ(RunAllocatorWorkload(file.allocator, seed, 150), "");
    return file.lockBytes.bytes;
}

// Opens a damaged image and uses what it finds: reads the root's data, grows and shrinks it, writes into
// it and commits. Returns the codes met on the way.
std::vector<HRESULT> UseImage(const Image& image) {
    std::vector<HRESULT> codes;
    RecordingLockBytes lockBytes(image);
    try {
        ZEL::StorageAllocator a;
        a.Open(&lockBytes, false, 0);
        a.RootElement().openMode = STGM_READWRITE;
        ElementRecord& root = a.RootElement().record;
        Cursor cursor = root.begin;
        std::vector<std::uint8_t> buffer(4096);
        // The end position comes from the damaged image and may lie far beyond the chain, so a
        // read that yields nothing must end the loop.
        for (std::uint64_t done = 0; root.begin.cluster != 0 && done < root.end.position;) {
            ULONG got = 0;
            HRESULT hr = a.ReadAtCursor(cursor, buffer.data(), static_cast<ULONG>(buffer.size()), &got);
            if (hr != S_OK || got == 0) {
                codes.push_back(hr);
                break;
            }
            done += got;
        }
        // The codes are collected without stopping, so a later step also runs on whatever a failed
        // one left. If all goes well, an end of 5000 grows to 8000, bytes 1500 to 2199 are written
        // and 4000 bytes are cut off.
        if (root.begin.cluster != 0) {
            codes.push_back(a.ResizeChain(3000, root.end));
            Cursor at = root.begin;
            codes.push_back(a.MoveCursor(at, root.end, 1500, root.begin));
            ULONG put = 0;
            codes.push_back(a.WriteAtCursor(at, buffer.data(), 700, &put));
            codes.push_back(a.ResizeChain(-static_cast<std::int64_t>(root.end.position / 2), root.end));
        }
        a.RootElement().dirty = true;
        codes.push_back(a.Commit(0));
    } catch (const XZEL& error) {
        // Codes gathered before the exception stay in the list, and its own code comes last.
        codes.push_back(static_cast<HRESULT>(error.Code()));
    }
    return codes;
}

TEST(StorageFuzz, DamagedFilesEndInDocumentedCodes) {
    const Image bases[] = {WorkloadImage(STGM_READWRITE, 7),
                           WorkloadImage(STGM_READWRITE | STGM_TRANSACTED, 8)};
    std::mt19937 random(20240501);
    // Gives 0 to n - 1, so n must not be 0, or the upper bound would wrap around.
    auto pick = [&random](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    const std::uint32_t edgeValues[] = {0,   1,          2,          3,          127,       128,
                                        129, 0x7FFFFFFF, 0x80000000, 0x80000002, 0xFFFFFFFF};

    const auto started = std::chrono::steady_clock::now();
    int cases = 0, opened = 0;
    for (; cases < 20000 && std::chrono::steady_clock::now() - started < std::chrono::seconds(40); ++cases) {
        Image image = bases[cases % 2];
        // The low bit at 148 selects the word at 172 or 176, which names the map's first cluster.
        // Cluster 2 starts at 512, so cluster 5 gives 512 + 3 * 1024 = 3584. This is read before
        // the copy is damaged.
        std::size_t mapOffset =
            512 +
            (std::size_t(Get<std::uint32_t>(image, 172 + 4 * (Get<std::uint32_t>(image, 148) & 1))) - 2) *
                1024;
        for (std::size_t changes = 1 + pick(3); changes > 0; --changes) {
            // Damage lands mostly where the structures are: the header area and the map.
            std::size_t region = pick(4);
            std::size_t offset = region == 0                                       ? pick(512)
                                 : region == 1 && mapOffset + 1024 <= image.size() ? mapOffset + pick(1024)
                                                                                   : pick(image.size());
            switch (pick(4)) {
            case 0:
                image[offset] ^= static_cast<std::uint8_t>(1u << pick(8));
                break;
            case 1:
                image.resize(pick(image.size()));
                break;
            default:
                // Rounds down to a multiple of four, so 150 becomes 148 and one whole aligned word
                // is replaced.
                offset &= ~std::size_t(3);
                if (offset + 4 <= image.size()) {
                    std::uint32_t value = pick(3) == 0 ? static_cast<std::uint32_t>(random())
                                                       : edgeValues[pick(std::size(edgeValues))];
                    Put<std::uint32_t>(image, offset, value);
                }
                break;
            }
            if (image.size() < 16) {
                break;
            }
        }
        std::vector<HRESULT> codes = UseImage(image);
        opened += codes.size() > 1;
        for (HRESULT code : codes) {
            ASSERT_TRUE(DamagedImageCodes.count(code)) << "case " << cases << ": code 0x" << std::hex << code;
        }
    }
    EXPECT_GE(cases, 500);
    // Without this, a run in which each image was refused at opening would pass.
    EXPECT_GT(opened, 0);
    std::printf("%d damaged files, %d of them opened\n", cases, opened);
}

} // namespace
