/*
 * Parses lists such as "1,3-5,8" into a Bitset and compares the bits that come out. Numbers in the
 * text count from 1 and bits from 0, so number n sets bit n - 1. The parser reports no error: it
 * stops at the first place that doesn't match and leaves set what it has read so far.
 */
#include "utility/Bitset.h"
#include "utility/BitsetParser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using ZEL::Bitset;
using Parser = ZEL::bitsetparser<Bitset>;

// Works on a copy, because TakeFirstSetBit clears each bit it returns. The set must not have its
// fill set, or the loop would never reach -1.
std::vector<long long> SetBits(Bitset set) {
    std::vector<long long> bits;
    for (long long bit; (bit = set.TakeFirstSetBit()) >= 0;)
        bits.push_back(bit);
    return bits;
}

std::vector<long long> Parse(const wchar_t* text, const wchar_t* list = L",", const wchar_t* range = L"-") {
    Bitset set;
    Parser(set, list, range).Parse(text);
    return SetBits(set);
}

struct ParseCase {
    const char* name;
    const wchar_t* text;
    std::vector<long long> bits;
    const wchar_t* list = L",";
};

class BitsetParserCases : public testing::TestWithParam<ParseCase> {};

TEST_P(BitsetParserCases, SetsTheBitsOfTheItemsReadBeforeTheTextStopsMatching) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(Parse(c.text, c.list), c.bits);
}

// The cases fix the edges: 0 sets bit 1 just as 2 does, 5-3 sets both ends but not bit 3, and a
// number above 1048576 ends the list. A range whose second number is missing or too large counts
// as its first number alone, and the separator left over then ends the list.
INSTANTIATE_TEST_SUITE_P(
    Texts, BitsetParserCases,
    testing::Values(ParseCase{"ListOfNumbersAndRanges", L"1,3-5,8", {0, 2, 3, 4, 7}},
                    ParseCase{"BlankEndsTheList", L"1, 2", {0}},
                    ParseCase{"EmptyItemEndsTheList", L"2,,3", {1}},
                    ParseCase{"LeadingLetterSetsNothing", L"a1,2", {}}, ParseCase{"EmptyText", L"", {}},
                    ParseCase{"SignIsNoDigit", L"+3", {}}, ParseCase{"TrailingSeparator", L"4,", {3}},
                    ParseCase{"ZeroIsTheBitOfTwo", L"0", {1}}, ParseCase{"RangeFromZero", L"0-2", {1}},
                    ParseCase{"FallingRangeSetsItsEnds", L"5-3", {2, 4}},
                    ParseCase{"SingleRange", L"4-4", {3}}, ParseCase{"HalfRangeIsReadAsANumber", L"7-", {6}},
                    ParseCase{"HalfRangeEndsTheList", L"7-,9", {6}},
                    ParseCase{"RangeOfRanges", L"1-3-5", {0, 1, 2}},
                    ParseCase{"LeadingZeros", L"0003,00000000000000000002", {1, 2}},
                    ParseCase{"TooLargeForThirtyTwoBits", L"4294967296", {}},
                    ParseCase{"TooLargeInTheMiddle", L"1,4294967296,2", {0}},
                    ParseCase{"LargestThirtyTwoBitNumber", L"4294967295", {}},
                    ParseCase{"BeyondTheBound", L"1048577", {}},
                    ParseCase{"RangeBeyondTheBoundIsItsFirstNumber", L"1-4000000000", {0}},
                    ParseCase{"RangeEndingBeyondTheBoundIsANumber", L"3-1048577", {2}},
                    ParseCase{"LongSeparatorMatchedInFull", L"1; 2", {0, 1}, L"; "},
                    ParseCase{"LongSeparatorCutShort", L"1;2", {0}, L"; "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BitsetParser, LargestNumberSetsTheLastBitOfTheBound) {
    Bitset set;
    Parser(set, L",", L"-").Parse(L"1048576");
    EXPECT_EQ(SetBits(set), std::vector<long long>{1048575});
}

TEST(BitsetParser, WholeBoundedRangeIsQuick) {
    Bitset set;
    auto start = std::chrono::steady_clock::now();
    Parser(set, L",", L"-").Parse(L"1-1048576");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // 1048576 bits fill 32768 words of 32 exactly.
    EXPECT_EQ(set.WordCount(), 32768u);
    EXPECT_EQ(set.BitLength(), 1048576);
    EXPECT_EQ(set.FirstSetBit(), 0);
    set.Invert();
    // After inverting, the first set bit is the first one missing from the range, so any gap
    // inside it would show here.
    EXPECT_EQ(set.FirstSetBit(), 1048576);
}

TEST(BitsetParser, BitsSetBeforeStayAndFilledSetsDoNotGrow) {
    Bitset set;
    set.Set(40);
    Parser(set, L",", L"-").Parse(L"1");
    EXPECT_EQ(SetBits(set), (std::vector<long long>{0, 40}));

    Bitset filled;
    filled.SetFill(true);
    // Bit 499 lies beyond the two stored words, where the fill already gives 1, so nothing is
    // stored for it. The range sets bits 1 and 2 of the first word, 0x6.
    Parser(filled, L",", L"-").Parse(L"500,2-3");
    EXPECT_EQ(filled.WordCount(), 2u);
    EXPECT_EQ(filled.Words()[0], 0x6u);
}

TEST(BitsetParser, SeparatorsArePlainText) {
    EXPECT_EQ(Parse(L"1;3..5", L";", L".."), (std::vector<long long>{0, 2, 3, 4}));
    // With ".." as the range separator, "-" matches nothing, so parsing ends after the 3.
    EXPECT_EQ(Parse(L"1;3-5", L";", L".."), (std::vector<long long>{0, 2}));
}

} // namespace
