// The bytes of a compound file: the header checks on open, the map of a new file, the older layout.
#include "storage/ElementNames.h"
#include "storage/StorageErrors.h"
#include "tests/storage/StorageFiles.h"
#include "tests/storage/StorageImages.h"
#include "tests/storage/LargeIntegers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

namespace {

using namespace ZEL::CompoundFile;

// The code that a map count gets when it is no multiple of the entries per cluster. The cast is
// needed because the value does not fit a signed HRESULT.
constexpr HRESULT TextError = static_cast<HRESULT>(0xA0048210);

TEST(CompoundFileFormat, HeaderFieldsAreCheckedInOrder) {
    struct Case {
        const char* name;
        // The patches use byte offsets: 128 version, 132 header area size, 136 cluster limit, 140
        // count limit, 148 flag word, 152 shift, 156 map count, 164 its check word, 172 first
        // cluster of the map, 184 root record. The map itself starts at 512 with 8 bytes an entry.
        // At shift 12 a cluster holds 512 entries, so the count of 128 is no multiple; at shift 9
        // it holds 64, the count passes and the map's place gives the error.
        std::function<void(Image&)> patch;
        HRESULT expected;
    } cases[] = {
        {"unchanged", [](Image&) {}, S_OK},
        {"magic in other case",
         [](Image& i) {
             // Letter case does not count in the magic, so this image still opens.
             Put<wchar_t>(i, 0, L't');
             Put<wchar_t>(i, 28, L'C');
         },
         S_OK},
        {"magic with another letter", [](Image& i) { Put<wchar_t>(i, 2, L'a'); }, STG_E_INVALIDHEADER},
        {"magic with a blank for its end", [](Image& i) { Put<wchar_t>(i, 54, L' '); }, STG_E_INVALIDHEADER},
        {"magic and bad version",
         [](Image& i) {
             // Magic and version are both wrong; getting the magic's error shows that it is tested
             // first.
             Put<wchar_t>(i, 2, L'a');
             Put<std::uint32_t>(i, 128, 99);
         },
         STG_E_INVALIDHEADER},
        {"version 2", [](Image& i) { Put<std::uint32_t>(i, 128, 2); }, STG_E_OLDFORMAT},
        {"version 23", [](Image& i) { Put<std::uint32_t>(i, 128, 23); }, STG_E_OLDDLL},
        {"version 0xFFFFFFFF", [](Image& i) { Put<std::uint32_t>(i, 128, 0xFFFFFFFF); }, STG_E_OLDDLL},
        {"header area 1024", [](Image& i) { Put<std::uint32_t>(i, 132, 1024); }, STG_E_OLDFORMAT},
        {"cluster limit above 0x20000", [](Image& i) { Put<std::uint32_t>(i, 136, 0x20001); },
         STG_E_OLDFORMAT},
        {"cluster limit below", [](Image& i) { Put<std::uint32_t>(i, 136, 0x1000); }, S_OK},
        {"count limit above", [](Image& i) { Put<std::uint32_t>(i, 140, 0x80000000); }, STG_E_OLDFORMAT},
        {"reserved word", [](Image& i) { Put<std::uint32_t>(i, 144, 1); }, STG_E_OLDFORMAT},
        {"flag bits above bit 0", [](Image& i) { Put<std::uint32_t>(i, 148, 0xFFFFFFFE); }, S_OK},
        {"shift 18", [](Image& i) { Put<std::uint32_t>(i, 152, 18); }, STG_E_OLDFORMAT},
        {"shift 2", [](Image& i) { Put<std::uint32_t>(i, 152, 2); }, STG_E_OLDFORMAT},
        {"shift 0", [](Image& i) { Put<std::uint32_t>(i, 152, 0); }, STG_E_OLDFORMAT},
        {"shift 12: count not a multiple", [](Image& i) { Put<std::uint32_t>(i, 152, 12); }, TextError},
        {"shift 9: map not where it says", [](Image& i) { Put<std::uint32_t>(i, 152, 9); },
         STG_E_DOCFILECORRUPT},
        {"count 130",
         [](Image& i) {
             Put<std::uint32_t>(i, 156, 130);
             // The check word is the count's negative. It has to match, or the check word would be
             // refused before the count's own rule is reached.
             Put<std::uint32_t>(i, 164, 0u - 130);
         },
         TextError},
        {"count above 0x7FFFFFFF",
         [](Image& i) {
             Put<std::uint32_t>(i, 156, 0x80000000);
             // 0x80000000 is its own negative in 32 bits, so the same number is a matching check
             // word.
             Put<std::uint32_t>(i, 164, 0x80000000);
         },
         STG_E_OLDFORMAT},
        {"count 0",
         [](Image& i) {
             Put<std::uint32_t>(i, 156, 0);
             Put<std::uint32_t>(i, 164, 0);
         },
         STG_E_DOCFILECORRUPT},
        {"count beyond the file",
         [](Image& i) {
             // 1 << 20 is a multiple of 128 and has a matching check word, but its map alone would
             // take 8 MiB in a file of 1536 bytes.
             Put<std::uint32_t>(i, 156, 1u << 20);
             Put<std::uint32_t>(i, 164, 0u - (1u << 20));
         },
         STG_E_DOCFILECORRUPT},
        {"check word", [](Image& i) { Put<std::uint32_t>(i, 164, 5); }, STG_E_OLDFORMAT},
        {"map at 0", [](Image& i) { Put<std::uint32_t>(i, 172, 0); }, STG_E_DOCFILECORRUPT},
        {"map at 1", [](Image& i) { Put<std::uint32_t>(i, 172, 1); }, STG_E_DOCFILECORRUPT},
        {"map past the file", [](Image& i) { Put<std::uint32_t>(i, 172, 3); }, STG_E_DOCFILECORRUPT},
        {"map past the map", [](Image& i) { Put<std::uint32_t>(i, 172, 500); }, STG_E_DOCFILECORRUPT},
        {"map named as the end of the cluster before",
         [](Image& i) { Put<std::uint32_t>(i, 172, 0x80000001); }, S_OK},
        {"free list into the map", [](Image& i) { Put<std::uint32_t>(i, 512, 2); }, STG_E_DOCFILECORRUPT},
        {"free entry beyond the map", [](Image& i) { Put<std::uint32_t>(i, 512 + 8 * 9, 4000); },
         STG_E_DOCFILECORRUPT},
        {"free list in a circle", [](Image& i) { Put<std::uint32_t>(i, 512 + 8 * 127, 3); },
         STG_E_DOCFILECORRUPT},
        {"root record on a free cluster", [](Image& i) { Put<std::uint32_t>(i, 184 + 72, 9); },
         STG_E_DOCFILECORRUPT},
    };
    const Image original = NewFileImage();
    for (const Case& c : cases) {
        // Patches go to a copy, so the cases do not add up.
        Image image = original;
        c.patch(image);
        EXPECT_EQ(OpenCode(image), c.expected) << c.name;
    }
}

// Opens through the allocator itself, because the message travels in the exception and OpenCode
// gives back just a code.
TEST(CompoundFileFormat, MapCountThatIsNoMultipleIsReportedInWords) {
    Image image = NewFileImage();
    Put<std::uint32_t>(image, 156, 130);
    Put<std::uint32_t>(image, 164, 0u - 130);
    RecordingLockBytes lockBytes(image);
    ZEL::StorageAllocator allocator;
    try {
        allocator.Open(&lockBytes, false, 0);
        ADD_FAILURE();
    } catch (const XZEL& error) {
        EXPECT_EQ(error.Code(), 0xA0048210u);
        EXPECT_EQ(std::wstring(error.Message().c_str()),
                  L"No. clusters in file not a multiple of no. of entries per Cluster");
    }
}

// The largest single allocation asked for while counting.
std::size_t largestRequest = 0;
// Requests are recorded while this is set; the test sets it around the one call it measures.
bool countingRequests = false;

} // namespace

// Takes from malloc as the runtime's own does, so that its operator delete gives back.
void* operator new(std::size_t size) {
    // This replaces operator new for the whole test program, hence the flag. A replacement must be
    // a global function, which is why the unnamed namespace is closed before it and opened again
    // after it.
    if (countingRequests) {
        largestRequest = std::max(largestRequest, size);
    }
    // malloc may answer a request for 0 bytes with null, which would be taken for a lack of
    // memory, so at least 1 byte is asked for.
    if (void* p = std::malloc(size != 0 ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

namespace {

TEST(CompoundFileFormat, CountsAreCheckedAgainstTheFileBeforeAnyAllocation) {
    // A map count of 0x7FFFFF80 entries with a matching check word in a file of 1.5 KiB.
    for (std::uint32_t count : {0x7FFFFF80u, 0x100000u, 256u}) {
        // The counts are multiples of 128, so they pass that rule and fail on the size of the
        // file. A map of 0x7FFFFF80 entries would need nearly 16 GiB; one of 256 needs two
        // clusters where the file has one.
        Image image = NewFileImage();
        Put<std::uint32_t>(image, 156, count);
        Put<std::uint32_t>(image, 164, 0u - count);
        largestRequest = 0;
        // Raised after the image is built and patched, so that the test's own allocations stay out
        // of the figure.
        countingRequests = true;
        HRESULT hr = OpenCode(image);
        countingRequests = false;
        EXPECT_EQ(hr, STG_E_DOCFILECORRUPT) << count;
        // Leaves room for a copy of the image and 64 KiB besides, far below the 8 MiB that the map
        // of 0x100000 entries would take.
        EXPECT_LE(largestRequest, image.size() + 64 * 1024) << count;
    }
}

// A file with clusters of 1 << shift bytes, too small to be created: the map from cluster 2 on, then the
// root's table holding one stream "Tiny" of 40 bytes, then that stream; the rest free.
Image TinyClusterImage(std::uint32_t shift) {
    // An entry has 8 bytes, so a cluster of 16 bytes holds 2 entries and one of 32 holds 4.
    const std::uint32_t size = 1u << shift, perCluster = size / 8;
    // Rounds up: 40 bytes take 3 clusters of 16 or 2 of 32.
    auto clustersFor = [size](std::uint32_t bytes) { return (bytes + size - 1) / size; };
    const std::uint32_t table = clustersFor(8 + sizeof(ElementRecord)), data = clustersFor(40);
    std::uint32_t count = perCluster;
    // The map grows with the count it describes, so the count rises by a cluster of entries at a
    // time until the clusters behind the two heads hold the map, the table and the stream. Each
    // round adds at least 2 clusters and uses up one for the map, so the loop ends.
    while (count - 2 < count / perCluster + table + data) {
        count += perCluster;
    }
    const std::uint32_t mapFirst = 2, tableFirst = mapFirst + count / perCluster,
                        dataFirst = tableFirst + table;
    Image image(512 + std::size_t(count - 2) * size);
    std::vector<ClusterEntry> map(count);
    // Links n neighbouring clusters into one chain, with 0 at both ends. A chain of 3 from cluster
    // 2 becomes {3, 0}, {4, 2}, {0, 3}.
    auto chain = [&map](std::uint32_t first, std::uint32_t n) {
        for (std::uint32_t i = 0; i < n; ++i) {
            map[first + i] = {i + 1 < n ? first + i + 1 : 0, i > 0 ? first + i - 1 : 0};
        }
    };
    chain(mapFirst, count / perCluster);
    chain(tableFirst, table);
    chain(dataFirst, data);
    const std::uint32_t firstFree = dataFirst + data;
    // Entry 1 keeps its zeros, an empty released list. Entry 0 names the first free cluster, or 0
    // when the chains use up the map.
    map[0] = {firstFree < count ? firstFree : 0, FreeMark};
    for (std::uint32_t i = firstFree; i < count; ++i) {
        // The first free entry has the bare mark; later ones join it with the entry before.
        map[i] = {i + 1 < count ? i + 1 : 0, FreeMark | (i == firstFree ? 0 : i - 1)};
    }
    auto record = [size](const wchar_t* name, DWORD type, std::uint32_t first, std::uint32_t n,
                         std::uint32_t bytes) {
        ElementRecord r = {};
        StoreName(r.name, name);
        r.type = type;
        r.begin.cluster = first;
        r.end.position = bytes;
        // An end on a cluster boundary is named as the end of the last cluster, with EndMark, and
        // not as the start of a next one. The stream's 40 bytes leave 8 in a cluster of either
        // size, so its end bears no mark.
        r.end.cluster = (first + n - 1) | (bytes % size == 0 ? EndMark : 0);
        return r;
    };
    Header header = {};
    std::copy_n(MagicText, std::size(MagicText), header.magic);
    header.version = CurrentVersion;
    header.headerAreaSize = HeaderAreaSize;
    header.clusterLimit = LargestClusterSize;
    header.countLimit = LargestCount;
    Put(image, 0, header);
    RootInfo info = {};
    // Index 0 of the pairs is the copy in use, because the header's flag word stays 0.
    info.shift = shift;
    info.count[0] = count;
    info.check[0] = 0u - count;
    info.mapFirst[0] = mapFirst;
    info.root[0] = record(RootName, STGTY_STORAGE, tableFirst, table, 8 + sizeof(ElementRecord));
    Put(image, RootInfoOffset, info);
    // Clusters 0 and 1 have no place in the file, so cluster 2 starts right after the header area.
    // With clusters of 16 bytes, cluster 5 starts at 560.
    auto at = [size](std::uint32_t cluster) { return 512 + std::size_t(cluster - 2) * size; };
    // One copy is enough because the map's clusters lie side by side and the count fills them
    // exactly.
    std::memcpy(image.data() + at(mapFirst), map.data(), map.size() * sizeof(ClusterEntry));
    std::uint32_t words[2] = {1, 0xFFFFFFFF};
    std::memcpy(image.data() + at(tableFirst), words, sizeof words);
    Put(image, at(tableFirst) + 8, record(L"Tiny", STGTY_STREAM, dataFirst, data, 40));
    std::memcpy(image.data() + at(dataFirst), Pattern(40, 5).data(), 40);
    return image;
}

TEST(CompoundFileFormat, FilesOfTinyClustersAreOnlyRead) {
    for (std::uint32_t shift : {4u, 5u}) {
        const Image image = TinyClusterImage(shift);
        // Opening for writing succeeds as well; the refusal comes with the first change.
        for (DWORD mode :
             {DWORD(STGM_READ), DWORD(STGM_READWRITE), DWORD(STGM_READWRITE | STGM_TRANSACTED)}) {
            RecordingLockBytes lockBytes(image);
            IZELStorage* opened = nullptr;
            ASSERT_EQ(ZELStgOpenStorageOnLockBytes(&lockBytes, mode, 0, &opened), S_OK) << shift;
            Ptr<IStorage> root;
            root.p = opened;
            EXPECT_EQ(ReadStream(root, L"Tiny"), Pattern(40, 5)) << shift;
            Ptr<IStream> stream;
            ASSERT_EQ(root->OpenStream(L"Tiny", nullptr, mode, 0, &stream), S_OK);
            ULONG n = 0;
            EXPECT_EQ(stream->Write("x", 1, &n), STG_E_ACCESSDENIED) << shift;
            // The stream has 40 bytes, so a move to 100 would have to make it longer, which counts
            // as a change.
            EXPECT_EQ(stream->Seek(Move(100), STREAM_SEEK_SET, nullptr), STG_E_ACCESSDENIED) << shift;
            stream.Reset();
            EXPECT_EQ(WriteStream(root, L"New", 10, 1, Direct), STG_E_ACCESSDENIED) << shift;
            // Nothing was changed, so a commit has nothing to refuse.
            EXPECT_EQ(root->Commit(STGC_DEFAULT), S_OK);
            // Stream and storage are let go before the comparison, so that a write on the last
            // release would show too.
            root.Reset();
            EXPECT_EQ(lockBytes.bytes, image) << shift << " " << mode;
        }
    }
}

TEST(CompoundFileFormat, ShortFilesAreRefused) {
    const Image original = NewFileImage();
    // Below 148 bytes the version and limit fields, which end there, are not complete and the
    // answer is the old format. From 148 on the file counts as damaged, up to 1535, one byte short
    // of the whole.
    struct Case {
        std::size_t length;
        HRESULT expected;
    } cases[] = {{0, STG_E_OLDFORMAT},        {147, STG_E_OLDFORMAT},       {148, STG_E_DOCFILECORRUPT},
                 {400, STG_E_DOCFILECORRUPT}, {1000, STG_E_DOCFILECORRUPT}, {1535, STG_E_DOCFILECORRUPT}};
    for (const Case& c : cases) {
        EXPECT_EQ(OpenCode(Image(original.begin(), original.begin() + c.length)), c.expected) << c.length;
    }
}

TEST(CompoundFileFormat, NewFileIsByteExact) {
    const Image image = NewFileImage();
    ASSERT_EQ(image.size(), 512u + 1024u);
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(image.data())), L"Tessaravonics Compound File");
    // The magic field has 64 units. The text fills 27 of them and the rest must be 0, the
    // terminator included.
    for (std::size_t unit = 27; unit < 64; ++unit) {
        EXPECT_EQ(Get<wchar_t>(image, unit * 2), 0) << unit;
    }
    // The words from offset 128 to the root record at 184. Count, check word and map start are
    // pairs; the second of each belongs to the other copy and is still 0.
    const std::uint32_t words[] = {22, 512, 0x20000, 0x7FFFFFFF, 0, 0, 10, 128, 0, 0u - 128, 0, 2, 0, 0};
    for (std::size_t i = 0; i < std::size(words); ++i) {
        EXPECT_EQ(Get<std::uint32_t>(image, 128 + 4 * i), words[i]) << "word at " << 128 + 4 * i;
    }
    ElementRecord root = Get<ElementRecord>(image, 184);
    EXPECT_EQ(std::wstring(root.name), L"ZELRootStorage");
    EXPECT_EQ(root.type, 1u);
    // The root has no data yet, so it names no cluster at all.
    EXPECT_EQ(root.begin.cluster, 0u);
    EXPECT_EQ(root.end.position, 0u);
    for (std::size_t i = 344; i < 512; ++i) {
        EXPECT_EQ(image[i], 0) << i;
    }
    // The map, in its first cluster: the free list runs 3, 4, ... 127 behind the map's own cluster 2.
    std::vector<ClusterEntry> expected = {{3, FreeMark}, {0, 0}, {0, 0}};
    for (std::uint32_t i = 3; i < 128; ++i) {
        // Entry 4 becomes {5, mark | 3}; the first, 3, has the bare mark and the last, 127, a next
        // of 0.
        expected.push_back({i == 127 ? 0 : i + 1, FreeMark | (i == 3 ? 0 : i - 1)});
    }
    for (std::uint32_t i = 0; i < 128; ++i) {
        ClusterEntry e = Get<ClusterEntry>(image, 512 + 8 * i);
        EXPECT_EQ(e.next, expected[i].next) << "entry " << i;
        EXPECT_EQ(e.prev, expected[i].prev) << "entry " << i;
    }
}

TEST(CompoundFileFormat, MapAfterGrowthIsByteExact) {
    FileUnderTest file(true, STGM_READWRITE);
    ZEL::StorageAllocator& a = file.allocator;
    // A chain of 200 clusters from the first free one: the map grows to 256 entries on the way.
    HRESULT reason = S_OK;
    std::uint32_t first = a.TakeCluster(0, false, &reason);
    ASSERT_EQ(first, 2u);
    a.LinkAfter(0, first);
    ElementRecord& root = a.RootElement().record;
    root.begin = {0, first, 0};
    root.end = {0, first, 0};
    // 200 * 1024 bytes fill clusters 2 to 201 exactly, so the end is named as the end of cluster
    // 201, with EndMark.
    ASSERT_EQ(a.ResizeChain(200 * 1024, root.end), S_OK);
    EXPECT_EQ(root.end.cluster, 201u | EndMark);
    ASSERT_EQ(file.Commit(), S_OK);

    const Image& image = file.lockBytes.bytes;
    EXPECT_EQ(Get<std::uint32_t>(image, 156), 256u);
    EXPECT_EQ(Get<std::uint32_t>(image, 164), 0u - 256);
    // The map no longer fits one cluster: 256 entries take 2048 bytes. It is written behind the
    // chain, from 202 on.
    ASSERT_EQ(Get<std::uint32_t>(image, 172), 202u);
    // The map takes its two clusters and room for half as many again: 202 to 204.
    std::vector<ClusterEntry> expected = {{205, FreeMark}, {0, 0}, {3, 0}};
    for (std::uint32_t i = 3; i < 201; ++i) {
        // Inside the chain each entry names both neighbours; entry 3 is {4, 2}.
        expected.push_back({i + 1, i - 1});
    }
    expected.push_back({0, 200}); // 201: end of the chain
    expected.push_back({203, 0});
    expected.push_back({204, 202});
    expected.push_back({0, 203});
    // The free list starts after the map's spare cluster, 204, and runs to the last entry.
    for (std::uint32_t i = 205; i < 256; ++i) {
        expected.push_back({i == 255 ? 0 : i + 1, FreeMark | (i == 205 ? 0 : i - 1)});
    }
    const std::size_t mapOffset = 512 + 200 * 1024;
    // The file ends with the map's three clusters. The free ones behind, 205 to 255, take no
    // bytes.
    ASSERT_EQ(image.size(), mapOffset + 3 * 1024);
    for (std::uint32_t i = 0; i < 256; ++i) {
        ClusterEntry e = Get<ClusterEntry>(image, mapOffset + 8 * i);
        EXPECT_EQ(e.next, expected[i].next) << "entry " << i;
        EXPECT_EQ(e.prev, expected[i].prev) << "entry " << i;
    }
    EXPECT_EQ(OpenCode(image), S_OK);
}

// Two transacted commits with different class ids leave two complete copies in the file. Setting
// the flag word by hand then shows which copy an open follows.
TEST(CompoundFileFormat, FlagBitSelectsTheCopy) {
    FileUnderTest file(true, STGM_READWRITE | STGM_TRANSACTED);
    CLSID first = {1, 2, 3, {4}}, second = {5, 6, 7, {8}};
    file.allocator.RootElement().record.clsid = first;
    ASSERT_EQ(file.Commit(), S_OK);
    Image afterFirst = file.lockBytes.bytes;
    EXPECT_EQ(Get<std::uint32_t>(afterFirst, 148), 0u);
    file.allocator.RootElement().record.clsid = second;
    ASSERT_EQ(file.Commit(), S_OK);
    Image image = file.lockBytes.bytes;
    ASSERT_EQ(Get<std::uint32_t>(image, 148), 1u);
    // The second commit puts its map elsewhere, so the map of the first still stands and can be
    // opened.
    EXPECT_NE(Get<std::uint32_t>(image, 172), Get<std::uint32_t>(image, 176));

    for (std::uint32_t flag : {1u, 0u}) {
        Put<std::uint32_t>(image, 148, flag);
        FileUnderTest reopened(false, STGM_READ, 0, image);
        EXPECT_TRUE(IsEqualCLSID(reopened.allocator.RootElement().record.clsid, flag ? second : first))
            << flag;
        // The root has no chain here, so everything behind the two heads must be on a list, the
        // stored map included.
        EXPECT_EQ(reopened.allocator.CountListedClusters(), reopened.allocator.Count() - 2);
    }
}

TEST(CompoundFileFormat, OlderLayoutIsReadFromItsOwnPlaces) {
    Image image = OldVersionImage(1, 10);
    // The root record's reserved field, the last of its 128 bytes after the block's shift and count.
    Put<std::uint32_t>(image, 256 + 8 + 124, 77);
    // The root's data starts at cluster 2. With a base of 1 that is byte 512 + (2 - 1) * 1024 =
    // 1536, where the present layout would have cluster 3. The 10 units copied include the
    // terminating 0.
    std::copy_n("old data!", 10, image.begin() + 1536);

    FileUnderTest file(false, STGM_READWRITE, 0, image);
    ZEL::StorageAllocator& a = file.allocator;
    EXPECT_EQ(a.Version(), 3u);
    EXPECT_EQ(a.Base(), 1u);
    ElementRecord root = a.RootElement().record;
    EXPECT_EQ(root.begin.cluster, 2u);
    EXPECT_EQ(root.end.position, 10u);
    EXPECT_EQ(root.end.cluster, 2u);
    // The value comes from offset 124 of the older record, so the fields are moved one by one and
    // the record is not copied as a block.
    EXPECT_EQ(root.reserved136, 77u);
    Cursor cursor = root.begin;
    char text[16] = {};
    ULONG read = 0;
    EXPECT_EQ(a.ReadAtCursor(cursor, text, 10, &read), S_OK);
    EXPECT_STREQ(text, "old data!");
    // Such files are read, never changed.
    EXPECT_EQ(file.Commit(), STG_E_ACCESSDENIED);
    // The refusal has to come before the first write, not after a part of the file has been
    // changed.
    EXPECT_EQ(file.lockBytes.CountCalls(RecordingLockBytes::Call::WriteAt), 0u);
}

TEST(CompoundFileFormat, NamesFoldAsciiLettersOnly) {
    // The pairs @ and `, [ and {, and the accented letters differ by 0x20 just as a and A do, so a
    // comparison that merely ignored that bit would match them. A name that is the beginning of
    // the other does not match, whichever side is shorter.
    struct Case {
        const wchar_t *stored, *wanted;
        bool match;
    } cases[] = {
        {L"Contents", L"CONTENTS", true},
        {L"abc", L"abc d", false},
        {L"abc d", L"abc", false},
        {L"a@", L"a`", false},
        {L"x[", L"x{", false},
        {L"\x00e9", L"\x00c9", false},
        {L"", L"", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NamesMatch(c.stored, c.wanted, 32), c.match) << c.stored << L" / " << c.wanted;
    }
    wchar_t field[32];
    // The name is cut at 32 units and the field is then full, with no terminating 0; the string
    // below is therefore built with an explicit length.
    StoreName(field, L"0123456789abcdef0123456789abcdefTAIL");
    EXPECT_EQ(std::wstring(field, 32), L"0123456789abcdef0123456789abcdef");
    // The comparison has to stop after 32 units, because in a full field no terminator would stop
    // it.
    EXPECT_TRUE(NamesMatch(field, L"0123456789ABCDEF0123456789ABCDEF", 32));
}

} // namespace
