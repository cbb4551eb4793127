// Damaged inputs for every reader of the binary format and for the bit-set text parser: a fixed-seed loop of
// bit flips, cut lengths and huge counts. Every input must end in a value or in the library's documented
// error, within a bounded time and without a large allocation.
#include "framework/KeyAccel.h"
#include "utility/BinIStream.h"
#include "utility/BinOStream.h"
#include "utility/Bitset.h"
#include "utility/BitsetParser.h"
#include "utility/StorageBinIStreamLite.h"
#include "utility/String.h"
#include "utility/Time.h"

#include "tests/utility/ByteImage.h"
#include "tests/utility/TestStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

namespace {
std::atomic<std::size_t> largestAllocation{0};
} // namespace

// Every allocation of the program passes here, so that the loop can see the largest one.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    std::size_t seen = largestAllocation.load();
    while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
    }
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned Seed = 20240611;
constexpr int Rounds = 3000;
constexpr auto TimeBudget = std::chrono::seconds(30);
constexpr auto SlowestInput = std::chrono::seconds(2);
// The bounds of the readers: a text record of a million units, a bit-set record of a million words.
constexpr std::size_t AllocationBound = 6u << 20;

std::string ValidDocument() {
    std::stringbuf buffer;
    ZEL::BinOStream out(&buffer);
    out.WriteHeader();
    out << 7 << true << 2.5 << ZEL::Time(1e9, -36000);
    out.WriteString(ZEL::String(L"Schedule \u00c4 recording"));
    out.WriteNarrow("narrow");
    out.WriteCText("c text");
    out.WriteCText("short");
    ZEL::Bitset set;
    set.Set(3);
    set.Set(140);
    set.SetFill(true);
    set.Write(out);
    out.WriteString(ZEL::String());
    KYRKeyAccel::FromPacked(FCONTROL | VK_F5 << 16).Write(out);
    for (const wchar_t* path : {L"C:\\data\\one.vxd", L"", L"two"})
        out.WriteString(ZEL::String(path));
    out.Write8(1);
    out.Write16(2);
    out.Write64(3);
    return buffer.str();
}

// Data of the formats before checked records: no header, counted 8-bit strings.
std::string ValidOldDocument() {
    return Words({2, 5}) + "hello" + Words({0}) + Words({1, 0, 2, 0xFFFFFFFE, 0x55, 0}) + Words({1, 'x'});
}

// Reads the document as the settings load would, to its end or to the first damaged record.
void ReadDocument(ZEL::BinIStream& in) {
    in.ReadHeader();
    int i = 0;
    bool b = false;
    double d = 0;
    ZEL::Time t;
    ZEL::String text;
    std::string narrow;
    in >> i >> b >> d >> t;
    in.ReadString(text);
    in.ReadNarrow(narrow);
    auto owned = in.ReadCText();
    char small[8];
    in.ReadCText(small, sizeof small);
    ZEL::Bitset set;
    set.Read(in);
    in.ReadString(text);
    KYRKeyAccel accel;
    accel.Read(in);
    for (int k = 0; k < 3; ++k) {
        in.ReadString(text);
        EXPECT_LE(text.Length(), 1000000);
    }
    in.Read8();
    in.Read16();
    in.Read64();
}

// A run of bit-set records, as a caller reads a list of sets.
void ReadBitsets(ZEL::BinIStream& in) {
    for (int k = 0; k < 4 && in.Good(); ++k) {
        ZEL::Bitset set;
        set.Read(in);
        EXPECT_LE(set.WordCount(), ZEL::Bitset::MaxRecordWords);
    }
}

// Runs a reader; it must return or throw the library's error for a damaged record.
template <class F> void Survives(F&& read, const std::string& input) {
    try {
        read();
    } catch (const XZEL& error) {
        EXPECT_TRUE(error.Code() == 0xA0048203 || error.Code() == 0xA0048205) << std::hex << error.Code();
    } catch (const std::exception& other) {
        ADD_FAILURE() << "unexpected " << other.what() << " for an input of " << input.size() << " bytes";
    }
}

class Mutator {
public:
    explicit Mutator(unsigned seed) : random_(seed) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::string Mutate(std::string bytes) {
        int steps = 1 + Below(4);
        for (int s = 0; s < steps; ++s) {
            switch (Below(4)) {
            case 0: // bit flips
                if (!bytes.empty())
                    for (int k = 1 + Below(8); k > 0; --k)
                        bytes[Below(static_cast<int>(bytes.size()))] ^= static_cast<char>(1 << Below(8));
                break;
            case 1: // a cut length
                bytes.resize(Below(static_cast<int>(bytes.size()) + 1));
                break;
            case 2: // a huge count in place of a small one, often with the check that confirms it
                if (std::size_t at = SmallWordAt(bytes); at != std::string::npos) {
                    static const std::uint32_t huge[] = {0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 1000001,
                                                         0x100001,   64001,      0x40000000, 1000000};
                    std::uint32_t count = huge[Below(8)];
                    std::string field = Below(3) ? Words({count, 0u - count}) : Words({count});
                    bytes.replace(at, std::min(field.size(), bytes.size() - at), field);
                }
                break;
            default: // bytes lost or repeated
                if (!bytes.empty()) {
                    std::size_t at = Below(static_cast<int>(bytes.size()));
                    if (Below(2))
                        bytes.erase(at, 1 + Below(5));
                    else
                        bytes.insert(at, bytes.substr(at, 1 + Below(5)));
                }
            }
        }
        return bytes;
    }

    // Text of the parser's alphabet, with numbers near and beyond the bounds.
    std::wstring ParserText() {
        static const wchar_t* pieces[] = {L"1",          L"7",          L"0",
                                          L"42",         L",",          L"-",
                                          L";",          L" ",          L"x",
                                          L"1048576",    L"1048577",    L"4294967295",
                                          L"4294967296", L"2147483648", L"99999999999999999999",
                                          L"; ",         L"--",         L"00000000000000000000001"};
        std::wstring text;
        for (int k = Below(12); k > 0; --k)
            text += pieces[Below(static_cast<int>(std::size(pieces)))];
        return text;
    }

private:
    // A position whose 32-bit word is a small number, as the count fields of records are; npos for none.
    std::size_t SmallWordAt(const std::string& bytes) {
        std::vector<std::size_t> counts;
        for (std::size_t at = 0; at + 4 <= bytes.size(); ++at) {
            std::uint32_t word = 0;
            std::memcpy(&word, bytes.data() + at, 4);
            if (word > 0 && word < 100000)
                counts.push_back(at);
        }
        return counts.empty() ? std::string::npos : counts[Below(static_cast<int>(counts.size()))];
    }

    std::mt19937 random_;
};

TEST(ReaderFuzz, DamagedInputsEndInAValueOrTheLibraryError) {
    const std::string documents[] = {ValidDocument(), ValidOldDocument(),
                                     Words({1, 0xFFFFFFFF, 3, 0xFFFFFFFD, 1, 2, 3}) + Words({1, 0, 0, 0})};
    Mutator mutator(Seed);
    const auto start = Clock::now();
    auto slowest = Clock::duration::zero();
    int round = 0;
    for (; round < Rounds && Clock::now() - start < TimeBudget; ++round) {
        const std::string input = mutator.Mutate(documents[round % std::size(documents)]);
        const auto begin = Clock::now();

        auto memory = ReadBuffer(input);
        ZEL::BinIStream in(&memory);
        Survives([&] { ReadDocument(in); }, input);

        TestStream stream(STGM_READ, input);
        StorageBinIStreamLite overCom(&stream);
        Survives([&] { ReadDocument(overCom); }, input);

        auto records = ReadBuffer(input);
        ZEL::BinIStream recordIn(&records);
        Survives([&] { ReadBitsets(recordIn); }, input);

        const std::wstring text = mutator.ParserText();
        ZEL::Bitset parsed;
        ZEL::bitsetparser<ZEL::Bitset>(parsed, round % 2 ? L"," : L"; ", L"-").Parse(text.c_str());
        EXPECT_LE(parsed.WordCount(), ZEL::bitsetparser<ZEL::Bitset>::MaxNumber / 32);
        ZEL::Bitset filled;
        filled.SetFill(true);
        ZEL::bitsetparser<ZEL::Bitset>(filled, L",", L"-").Parse(text.c_str());
        EXPECT_EQ(filled.WordCount(), 2u);

        slowest = std::max(slowest, Clock::now() - begin);
        if (testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(round, 100);
    EXPECT_LT(slowest, SlowestInput);
    EXPECT_LE(largestAllocation.load(), AllocationBound);
    RecordProperty("rounds", round);
}

} // namespace
