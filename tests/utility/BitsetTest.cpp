/*
 * Checks a set that acts as an endless string of bits: 32-bit words that are stored, and a fill
 * that gives the value of every bit beyond them. Sets are built from words and a fill, changed or
 * combined, and compared as endless strings, so the word count is checked separately where storage
 * matters. The record tests then write sets to memory and read good, damaged and short images,
 * laid out as version, fill, count, negated count and words.
 */
#include "utility/BinIStream.h"
#include "utility/BinOStream.h"
#include "utility/Bitset.h"
#include "utility/StrStreamBuf.h"

#include "tests/utility/ByteImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ZEL::Bitset;

// A set of the given stored words and fill.
Bitset Make(std::vector<unsigned> words, bool fill) {
    Bitset set;
    // WordRef grows the set as far as the word asked for. A new set already has two words, so a
    // single given word leaves a zero word behind it.
    for (unsigned i = 0; i < words.size(); ++i)
        set.WordRef(i) = words[i];
    set.SetFill(fill);
    return set;
}

std::string Record(const Bitset& set) {
    std::stringbuf buffer;
    ZEL::BinOStream out(&buffer);
    EXPECT_EQ(set.Write(out), S_OK);
    return buffer.str();
}

TEST(Bitset, GrowsOnlyToStoreABitThatDiffersFromTheFill) {
    Bitset set;
    EXPECT_EQ(set.WordCount(), 2u);
    EXPECT_FALSE(set.Test(1000));
    set.Set(1000, false);
    EXPECT_EQ(set.WordCount(), 2u);
    set.Set(1000, true);
    // Bit 1000 is in word 31, so 32 words are needed. Storing a 0 there before needed none, as the
    // fill already gave it.
    EXPECT_EQ(set.WordCount(), 32u);
    EXPECT_TRUE(set.Test(1000));
    EXPECT_FALSE(set.Test(999));
    EXPECT_EQ(set.BitLength(), 1001);
    set.Set(1000, false);
    EXPECT_EQ(set.BitLength(), 0);
}

TEST(Bitset, FillStandsForEveryBitBeyondTheWords) {
    Bitset set;
    set.SetFill(true);
    EXPECT_TRUE(set.Test(1000));
    // With the fill set there is no last set bit, which -1 stands for. The first one is 64, just
    // behind the two zero words.
    EXPECT_EQ(set.BitLength(), -1);
    EXPECT_EQ(set.FirstSetBit(), 64);
    set.Set(5000, true);
    EXPECT_EQ(set.WordCount(), 2u);
    // The fill alone doesn't make a set full while the stored words hold zeros.
    EXPECT_FALSE(set.IsFull());
    set.SetAll();
    EXPECT_TRUE(set.IsFull());
}

TEST(Bitset, TakeFirstSetBitClearsItAndGrowsForAFillBit) {
    Bitset empty;
    EXPECT_EQ(empty.TakeFirstSetBit(), -1);
    EXPECT_EQ(empty, Bitset());

    Bitset set = Make({0, 0x80000000u}, false);
    EXPECT_EQ(set.TakeFirstSetBit(), 63);
    EXPECT_EQ(set.FirstSetBit(), -1);

    Bitset filled = Make({0, 0}, true);
    // Bit 64 comes from the fill. To clear it the set has to store a third word, filled with ones
    // except for that bit, so 65 is next.
    EXPECT_EQ(filled.TakeFirstSetBit(), 64);
    EXPECT_EQ(filled.WordCount(), 3u);
    EXPECT_FALSE(filled.Test(64));
    EXPECT_EQ(filled.FirstSetBit(), 65);
}

TEST(Bitset, BitSearchesFindEveryPositionOfAWord) {
    for (unsigned bit = 0; bit < 32; ++bit) {
        Bitset one;
        one.Set(32 + bit);
        EXPECT_EQ(one.FirstSetBit(), 32 + bit);
        EXPECT_EQ(one.BitLength(), 33 + bit);
        // Ones from this bit up to the top of the word: the first set bit moves with the shift
        // while the length stays 64.
        Bitset many = Make({0, 0xFFFFFFFFu << bit}, false);
        EXPECT_EQ(many.FirstSetBit(), 32 + bit);
        EXPECT_EQ(many.BitLength(), 64);
    }
}

TEST(Bitset, EqualityExtendsTheShorterSetByItsFill) {
    Bitset two = Make({5, 0}, false);
    EXPECT_EQ(two, Make({5, 0, 0, 0}, false));
    // The stored words agree here; the sets differ only in the endless rest.
    EXPECT_NE(two, Make({5, 0, 0, 0}, true));
    EXPECT_EQ(Make({5, 0}, true), Make({5, 0, 0xFFFFFFFF, 0xFFFFFFFF}, true));
    EXPECT_NE(Make({5, 0}, true), Make({5, 0, 0xFFFFFFFF, 0}, true));
    EXPECT_NE(two, Make({5, 1}, false));
}

TEST(Bitset, UnionWithALongerFilledSetStoresOnlyTheWordsThatDifferFromTheNewFill) {
    Bitset set;
    set.Set(0);
    // The result has its fill set, so the zero words 2 and 3 of the other set must now be stored,
    // or bits 64 to 127 would read as 1.
    set |= Make({0, 0, 0, 0}, true);
    EXPECT_TRUE(set.Test(0));
    EXPECT_FALSE(set.Test(64));
    EXPECT_FALSE(set.Test(127));
    EXPECT_TRUE(set.Test(128));
    EXPECT_TRUE(set.Test(100000));
    EXPECT_EQ(set.WordCount(), 4u);

    Bitset filled = Make({0, 0}, true);
    // The fill already covers words 2 to 4 of the longer set, so nothing is added for them.
    filled |= Make({1, 2, 3, 4, 5}, false);
    EXPECT_EQ(filled.WordCount(), 2u);
    EXPECT_TRUE(filled.IsFull() == false && filled.Test(0) && filled.Test(33) && filled.Test(200));
}

struct CombineCase {
    const char* name;
    // '|' is union and '&' intersection; any other character gives the symmetric difference.
    char op;
    std::vector<unsigned> a;
    bool aFill;
    std::vector<unsigned> b;
    bool bFill;
    std::vector<unsigned> expected;
    bool expectedFill;
};

class BitsetCombine : public testing::TestWithParam<CombineCase> {};

TEST_P(BitsetCombine, IsTheWordwiseOperationOfTheInfiniteStrings) {
    const CombineCase& c = GetParam();
    Bitset a = Make(c.a, c.aFill);
    Bitset b = Make(c.b, c.bFill);
    if (c.op == '|')
        a |= b;
    else if (c.op == '&')
        a &= b;
    else
        a ^= b;
    EXPECT_EQ(a, Make(c.expected, c.expectedFill));
    EXPECT_EQ(a.Fill(), c.expectedFill);
    EXPECT_EQ(b, Make(c.b, c.bFill)) << "the other operand stays as it was";
}

// Where one set has no word, its fill takes part instead. In DifferenceLongerOther the fill of
// ones meets 5 and gives ~5, and the new fill is 1 ^ 0 = 1. In
// IntersectionKeepsWordsUnderFilledOther 6 & ~0 stays 6, while the fill becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Operations, BitsetCombine,
    testing::Values(
        CombineCase{"UnionLongerOther", '|', {1, 0}, false, {2, 0, 0, 8}, false, {3, 0, 0, 8}, false},
        CombineCase{
            "UnionLongerThisFilledOther", '|', {1, 0, 0, 4}, false, {2, 0}, true, {3, 0, ~0u, ~0u}, true},
        CombineCase{"IntersectionLongerOther", '&', {3, 3}, true, {1, 2, 0, 7}, false, {1, 2, 0, 7}, false},
        CombineCase{
            "IntersectionLongerThisEmptyOther", '&', {3, 3, 3}, true, {1, 1}, false, {1, 1, 0}, false},
        CombineCase{
            "IntersectionKeepsWordsUnderFilledOther", '&', {3, 3, 6}, false, {1, 1}, true, {1, 1, 6}, false},
        CombineCase{"DifferenceLongerOther", '^', {1, 0}, true, {1, 1, 5}, false, {0, 1, ~5u}, true},
        CombineCase{
            "DifferenceLongerThisFilledOther", '^', {1, 0, 6}, false, {1, 1}, true, {0, 1, ~6u}, true},
        CombineCase{"DifferenceOfEqualSetsIsEmpty", '^', {9, 9}, true, {9, 9}, true, {0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Target and operand are one object, so the operation must not change a word or the fill before it
// has finished reading it. The difference has to clear the fill too.
TEST(Bitset, CombiningASetWithItself) {
    Bitset set = Make({6, 1}, true);
    set |= set;
    EXPECT_EQ(set, Make({6, 1}, true));
    set ^= set;
    EXPECT_EQ(set, Bitset());
}

TEST(Bitset, ClearRangeClearsHalfOpenRangesAndGrowsToItsEnd) {
    Bitset full;
    full.SetAll();
    full.ClearRange(5, 5);
    EXPECT_TRUE(full.IsFull());
    full.ClearRange(0, 64);
    EXPECT_EQ(full.Words()[0], 0u);
    EXPECT_EQ(full.Words()[1], 0u);
    // The range ends where the stored words end, so the bits beyond keep their value.
    EXPECT_TRUE(full.Fill());

    Bitset set;
    set.SetAll();
    // The end falls into word 3, which starts at bit 96, so the set grows to four words. Word 0
    // keeps bits 0 to 29, 0x3FFFFFFF, and word 3 loses its lowest four, leaving 0xFFFFFFF0.
    set.ClearRange(30, 100);
    EXPECT_EQ(set.WordCount(), 4u);
    EXPECT_EQ(set.Words()[0], 0x3FFFFFFFu);
    EXPECT_EQ(set.Words()[3], 0xFFFFFFF0u);
    EXPECT_TRUE(set.Test(29) && !set.Test(30) && !set.Test(99) && set.Test(100));
}

TEST(Bitset, SetRangeSetsHalfOpenRangesAndGrowsOnlyPastASetFill) {
    Bitset set;
    set.SetRange(5, 5);
    EXPECT_EQ(set.BitLength(), 0);
    set.SetRange(30, 100);
    EXPECT_EQ(set.WordCount(), 4u);
    EXPECT_EQ(set.Words()[0], 0xC0000000u);
    EXPECT_EQ(set.Words()[1], 0xFFFFFFFFu);
    EXPECT_EQ(set.Words()[3], 0xFu);
    EXPECT_TRUE(!set.Test(29) && set.Test(30) && set.Test(99) && !set.Test(100));

    Bitset filled;
    filled.SetFill(true);
    // Bits 64 to 999 are 1 through the fill already, so only bits 60 to 63 are stored, the top
    // four of word 1.
    filled.SetRange(60, 1000);
    EXPECT_EQ(filled.WordCount(), 2u);
    EXPECT_EQ(filled.Words()[1], 0xF0000000u);
    EXPECT_EQ(filled.Words()[0], 0u);
}

TEST(Bitset, WholeSetOperations) {
    Bitset set = Make({1, 2, 3}, false);
    // Replaces the whole set, so the old words 2 and 3 must not remain behind the new one.
    set.AssignWord(0x80000001u);
    EXPECT_EQ(set, Make({0x80000001u}, false));
    set.Invert();
    // The fill is turned over along with the words, so every bit beyond them becomes 1.
    EXPECT_EQ(set, Make({0x7FFFFFFEu, ~0u, ~0u}, true));
    set.ClearAll();
    EXPECT_EQ(set, Bitset());
    // The range is half-open, and a whole word must work as well, although shifting a 32-bit value
    // by 32 is undefined in C++.
    EXPECT_EQ(Bitset::Mask(0, 32), 0xFFFFFFFFu);
    EXPECT_EQ(Bitset::Mask(4, 8), 0xF0u);
    EXPECT_EQ(Bitset::WordIndex(95), 2u);
}

TEST(Bitset, CopiesAreDeep) {
    Bitset a = Make({1, 2, 3}, true);
    Bitset b(a);
    // The copy is changed here and the source after the assignment below, so a body shared in
    // either direction would show.
    b.Set(0, false);
    EXPECT_TRUE(a.Test(0));
    Bitset c;
    c = a;
    a.Set(0, false);
    EXPECT_TRUE(c.Test(0));
    EXPECT_EQ(c.WordCount(), 3u);
    // Assigning a set to itself must not release or clear the words before they are copied.
    c = c;
    EXPECT_EQ(c, Make({1, 2, 3}, true));
    EXPECT_NE(c.Interface(), a.Interface());
}

TEST(BitsetRep, AnswersItsInterfaceAndCopiesItsWords) {
    Bitset set = Make({7, 8, 9}, true);
    IZELBitset* body = set.Interface();
    EXPECT_EQ(body->Kind(), 1);
    EXPECT_EQ(body->Destroy(), E_FAIL);
    IUnknown* unknown = nullptr;
    EXPECT_EQ(body->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    EXPECT_EQ(unknown, static_cast<IUnknown*>(body));
    // QueryInterface added a reference, and giving it back leaves the one the set holds.
    EXPECT_EQ(unknown->Release(), 1u);
    void* other = &set;
    EXPECT_EQ(body->QueryInterface(IID_IStream, &other), E_NOINTERFACE);
    // A refused query must clear the pointer, which held another address before.
    EXPECT_EQ(other, nullptr);
    ULONG count = 0;
    EXPECT_EQ(body->GetWordCount(&count), S_OK);
    EXPECT_EQ(count, 3u);
    ULONG words[3] = {};
    ULONG fill = 0;
    // Asking for fewer words than are stored copies just those and says so with S_FALSE; the third
    // element keeps its 0. The fill is given in both cases.
    EXPECT_EQ(body->GetWords(2, words, &fill), S_FALSE);
    EXPECT_EQ(words[1], 8u);
    EXPECT_EQ(words[2], 0u);
    EXPECT_EQ(fill, 0xFFFFFFFFu);
    EXPECT_EQ(body->GetWords(3, words, &fill), S_OK);
    EXPECT_EQ(words[2], 9u);

    IZELBitset* copy = nullptr;
    EXPECT_EQ(body->Clone(&copy), S_OK);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, body);
    EXPECT_EQ(copy->GetWords(3, words, &fill), S_OK);
    EXPECT_EQ(words[0], 7u);
    // The clone comes with one reference owned by the caller, so this call destroys it.
    EXPECT_EQ(copy->Release(), 0u);
}

TEST(BitsetRecord, NewSetGivesTheGoldenBytesAndReadsBackEqual) {
    std::string image = Record(Bitset());
    EXPECT_EQ(image,
              Bytes({1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}));
    auto read = ReadBuffer(image);
    ZEL::BinIStream in(&read);
    Bitset fresh;
    EXPECT_EQ(fresh.Read(in), S_OK);
    EXPECT_EQ(fresh, Bitset());
}

TEST(BitsetRecord, WordsAndFillRoundTrip) {
    Bitset set = Make({0x12345678u, 0, 0x80000000u}, true);
    std::string image = Record(set);
    // The fill is written as a full word of ones, and the check for 3 words is -3, 0xFFFFFFFD.
    EXPECT_EQ(image, Words({1, 0xFFFFFFFF, 3, 0xFFFFFFFD, 0x12345678u, 0, 0x80000000u}));
    auto read = ReadBuffer(image);
    ZEL::BinIStream in(&read);
    Bitset back;
    EXPECT_EQ(back.Read(in), S_OK);
    EXPECT_EQ(back, set);
    EXPECT_EQ(back.WordCount(), 3u);
}

struct BadBitsetRecord {
    const char* name;
    std::string image;
    unsigned long code;
};

class BitsetRecordErrors : public testing::TestWithParam<BadBitsetRecord> {};

TEST_P(BitsetRecordErrors, ThrowTheLibraryError) {
    auto read = ReadBuffer(GetParam().image);
    ZEL::BinIStream in(&read);
    Bitset set;
    EXPECT_EQ(ThrownCode([&] { set.Read(in); }), GetParam().code);
}

// A newer version has an error code of its own. The last two counts have matching checks and are
// refused for their size: 0x40000000 words would be 2^32 bytes, which wraps to 0 in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Records, BitsetRecordErrors,
    testing::Values(BadBitsetRecord{"NewerVersion", Words({2, 0, 2, 0xFFFFFFFE, 0, 0}), 0xA0048205},
                    BadBitsetRecord{"CheckMismatch", Words({1, 0, 3, 0xFFFFFFFE, 0, 0, 0}), 0xA0048203},
                    BadBitsetRecord{"HugeCountWithMatchingCheck", Words({1, 0, 0x40000000, 0xC0000000}),
                                    0xA0048203},
                    BadBitsetRecord{"JustOverTheBound", Words({1, 0, 0x100001, 0xFFEFFFFF}), 0xA0048203}),
    [](const auto& info) { return std::string(info.param.name); });

// The version is checked before anything is stored, but the fill is taken over before count and
// check are read. A caller that catches the second error therefore holds a changed set.
TEST(BitsetRecord, NewerVersionChangesNothingButABadCheckHasSetTheFill) {
    auto newer = ReadBuffer(Words({2, 0xFFFFFFFF}));
    ZEL::BinIStream newerIn(&newer);
    Bitset set;
    ThrownCode([&] { set.Read(newerIn); });
    EXPECT_FALSE(set.Fill());

    auto bad = ReadBuffer(Words({1, 0xFFFFFFFF, 3, 3}));
    ZEL::BinIStream badIn(&bad);
    ThrownCode([&] { set.Read(badIn); });
    EXPECT_TRUE(set.Fill());
}

TEST(BitsetRecord, CountOfZeroReadsAsAnEmptySet) {
    auto read = ReadBuffer(Words({1, 0, 0, 0}) + Words({77}));
    ZEL::BinIStream in(&read);
    Bitset set;
    EXPECT_EQ(set.Read(in), S_OK);
    EXPECT_EQ(set, Bitset());
    EXPECT_EQ(set.WordCount(), 2u);
    // Reading 77 next shows that the record ended right behind its check word.
    EXPECT_EQ(in.Read32(), 77u);
}

TEST(BitsetRecord, DamagedFillWordIsTakenAsAllOnes) {
    auto read = ReadBuffer(Words({1, 0x00010000, 2, 0xFFFFFFFE, 0, 0}));
    ZEL::BinIStream in(&read);
    Bitset set;
    EXPECT_EQ(set.Read(in), S_OK);
    // A damaged fill kept as 0x00010000 would still be nonzero after inverting. Only a fill made
    // all ones turns into 0, which the two checks below require.
    set.Invert();
    EXPECT_FALSE(set.Test(100));
    EXPECT_EQ(set, Make({~0u, ~0u}, false));
}

TEST(BitsetRecord, ShortRecordFailsAndReadsTheMissingWordsAsZero) {
    auto read = ReadBuffer(Words({1, 0xFFFFFFFF, 3, 0xFFFFFFFD, 5}) + Bytes({6, 0}));
    ZEL::BinIStream in(&read);
    Bitset set;
    // One and a half of the three words arrive. The set keeps the first and has zero for the last
    // instead of the fill, and the failure is returned, not thrown.
    EXPECT_EQ(set.Read(in), E_FAIL);
    EXPECT_EQ(set.Words()[0], 5u);
    EXPECT_EQ(set.Words()[2], 0u);

    auto empty = ReadBuffer("");
    ZEL::BinIStream emptyIn(&empty);
    // Here not even the version arrives, so the set must stay as it was.
    Bitset untouched = Make({4, 4}, false);
    EXPECT_EQ(untouched.Read(emptyIn), E_FAIL);
    EXPECT_EQ(untouched, Make({4, 4}, false));
}

TEST(BitsetRecord, ShortWriteFailsAndStopsWriting) {
    // Room for the four leading words and the first of the two stored ones, so the write fails at
    // the last word.
    char array[20] = {};
    ZEL::basic_strstreambuf<char> fixed(array, sizeof array, array);
    ZEL::BinOStream out(&fixed);
    EXPECT_EQ(Make({1, 2}, false).Write(out), E_FAIL);
    EXPECT_EQ(out.State(), 2);
    EXPECT_EQ(std::string(array, 20), Words({1, 0, 2, 0xFFFFFFFE, 1}));
}

} // namespace
