#include "utility/FormatStream.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using ZEL::OFormatStringStream;

std::wstring Text(const ZEL::String& text) {
    return std::wstring(text.c_str(), text.Length());
}

struct FormatCase {
    const wchar_t* name;
    std::wstring format;
    std::vector<std::wstring> values;
    std::wstring expected;
};

void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << std::string(c.name, c.name + wcslen(c.name));
}

class FormatTest : public testing::TestWithParam<FormatCase> {};

// An output buffer that keeps every count it is handed: the standard buffers write nothing for a negative
// count, so that a length gone negative would not show in the text.
class CountingBuffer : public std::wstreambuf {
public:
    std::wstring text;
    std::vector<std::streamsize> counts;

protected:
    std::streamsize xsputn(const wchar_t* units, std::streamsize count) override {
        counts.push_back(count);
        if (count > 0)
            text.append(units, static_cast<std::size_t>(count));
        return count;
    }
    int_type overflow(int_type unit) override {
        counts.push_back(1);
        text += traits_type::to_char_type(unit);
        return unit;
    }
};

TEST_P(FormatTest, FillsThePlaceholders) {
    const FormatCase& c = GetParam();
    const ZEL::String format(c.format.c_str(), static_cast<int>(c.format.size()));
    OFormatStringStream stream{format};
    CountingBuffer counted;
    std::wostream target(&counted);
    ZEL::OFormatStream direct(target, format);
    for (const std::wstring& value : c.values) {
        stream << value.c_str();
        direct << value.c_str();
    }
    EXPECT_EQ(Text(stream.str()), c.expected);
    EXPECT_TRUE(stream.good());
    EXPECT_EQ(counted.text, c.expected);
    for (std::streamsize count : counted.counts)
        EXPECT_GE(count, 0) << "a value that did not fit gives no text, not a negative count";
}

const std::wstring Long1100(1100, L'x');
const std::wstring A600(600, L'a');
const std::wstring B600(600, L'b');

std::wstring TwentyOneTimes(const wchar_t* unit) {
    std::wstring text;
    for (int i = 0; i < 21; ++i)
        text += unit;
    return text;
}

std::vector<std::wstring> Values(int count, const wchar_t* last) {
    std::vector<std::wstring> values(count, L"-");
    values.back() = last;
    return values;
}

INSTANTIATE_TEST_SUITE_P(
    Templates, FormatTest,
    testing::Values(
        FormatCase{L"InOrder",
                   L"Record %1 %2 every %3 %4 %5",
                   {L"10", L"s", L"1", L"min", L"daily"},
                   L"Record 10 s every 1 min daily"},
        FormatCase{L"SecondBeforeFirst", L"%2 before %1", {L"A", L"B"}, L"B before A"},
        FormatCase{L"RepeatedNumberOnlyAtItsLastPlace", L"[%1] [%1]", {L"A"}, L"[] [A]"},
        FormatCase{L"TrailingPair", L"%1%%", {L"5"}, L"5%"},
        FormatCase{L"NoPlaceholdersKeepsPairs", L"100%% sure", {L"X", L"Y"}, L"100%% sure"},
        FormatCase{L"MissingNumberConsumesItsValue", L"%1 %3", {L"A", L"B", L"C"}, L"A C"},
        FormatCase{L"NothingBeforeTheHighestValue", L"%1 %3", {L"A", L"B"}, L""},
        FormatCase{L"BackslashEndsTheNumber", L"%1\\2", {L"A"}, L"A2"},
        FormatCase{L"ZeroIsText", L"%0 is %1", {L"A"}, L"%0 is A"},
        FormatCase{L"PairBeforeDigitInATemplateWithPlaceholders", L"%%1 is %1", {L"A"}, L"%1 is A"},
        FormatCase{L"LonePercentWithoutPair", L"50% of %1", {L"A"}, L"50% of A"},
        FormatCase{L"LonePercentInSegmentWithPairIsDropped", L"%1: 5% or 6%%", {L"A"}, L"A: 5 or 6%"},
        FormatCase{L"ValuesBeyondTheHighestAreIgnored", L"<%1>", {L"A", L"B"}, L"<A>"},
        FormatCase{L"OverlongValueLeavesItsPlaceAndLaterOnesEmpty", L"%1 and %2", {Long1100, L"B"}, L" and "},
        FormatCase{L"ValueThatNoLongerFitsIsEmpty", L"%1|%2|%3", {A600, B600, L"c"}, A600 + L"||"},
        FormatCase{L"TrailingLonePercentStaysInItsSegment", L"%1 %% %", {L"A"}, L"A % "},
        FormatCase{L"NegativeNumberIsText", L"%-1 %1", {L"A"}, L"%-1 A"},
        FormatCase{L"NumberAboveTwentyIsText", L"%25 %1", Values(25, L"last"), L"%25 -"},
        FormatCase{L"NumberAboveTwentyWithoutPlaceholdersIsWrittenOnce", L"%25%%", Values(25, L"x"),
                   L"%25%%"},
        FormatCase{L"OccurrencesBeyondTwentyAreText",
                   TwentyOneTimes(L"%1."),
                   {L"A"},
                   std::wstring(19, L'.') + L"A.%1."},
        FormatCase{L"EmptyTemplate", L"", {L"A"}, L""}));

TEST(FormatStream, FormatsNumbersInTheDefaultNotation) {
    OFormatStringStream stream(L"%1 %2 %3 %4");
    stream << 42 << -7L << 1.5 << 3.14159265;
    EXPECT_EQ(Text(stream.str()), L"42 -7 1.5 3.14159");
}

TEST(FormatStream, InsertsACharacterAsItself) {
    OFormatStringStream stream(L"%1%2%3");
    stream << 9 << L':' << L'\x00B5';
    EXPECT_EQ(Text(stream.str()), L"9:\x00B5");
}

TEST(FormatStream, InsertsStrings) {
    OFormatStringStream stream(L"%1/%2");
    stream << ZEL::String(L"left") << static_cast<const wchar_t*>(nullptr);
    EXPECT_EQ(Text(stream.str()), L"left/");
}

TEST(FormatStream, InsertsTextsHeldInArrays) {
    OFormatStringStream literal(L"Vexil Horolan File (%1)_%2_");
    literal << L"*.zelhoro" << L"*.zelhoro";
    EXPECT_EQ(Text(literal.str()), L"Vexil Horolan File (*.zelhoro)_*.zelhoro_");

    // An array ends at its first NUL, or at its end when it holds none.
    wchar_t shorter[16] = L"ab";
    const wchar_t unterminated[3] = {L'x', L'y', L'z'};
    const wchar_t guard[] = L"!";
    OFormatStringStream arrays(L"%1|%2|%3");
    arrays << shorter << unterminated << guard;
    EXPECT_EQ(Text(arrays.str()), L"ab|xyz|!");
}

TEST(FormatStream, TwentyPlaceholdersAreFilled) {
    std::wstring format;
    std::wstring expected;
    for (int k = 20; k >= 1; --k) {
        format += L"%" + std::to_wstring(k) + L" ";
        expected += std::to_wstring(k * 10) + L" ";
    }
    OFormatStringStream stream(format.c_str());
    for (int k = 1; k <= 20; ++k)
        stream << k * 10;
    EXPECT_EQ(Text(stream.str()), expected);
}

TEST(FormatStream, WritesToAnotherStreamsBuffer) {
    std::wostringstream target;
    ZEL::OFormatStream stream(target, L"%1 + %2");
    stream << 1;
    EXPECT_EQ(target.str(), L"");
    stream << 2;
    EXPECT_EQ(target.str(), L"1 + 2");
    stream.Flush();
    EXPECT_TRUE(stream.good());
}

TEST(FormatStream, ResetStartsOverWithTheSameTemplate) {
    OFormatStringStream stream(L"(%1, %2)");
    stream << L"first" << L"second";
    EXPECT_EQ(Text(stream.str()), L"(first, second)");
    stream.Reset();
    stream << 3 << 4;
    EXPECT_EQ(Text(stream.str()), L"(3, 4)");
}

TEST(FormatStream, ResetAfterAnOverlongValue) {
    OFormatStringStream stream(L"%1");
    stream << Long1100.c_str();
    EXPECT_EQ(Text(stream.str()), L"");
    stream.Reset();
    stream << L"fits";
    EXPECT_EQ(Text(stream.str()), L"fits");
}

TEST(FormatStream, TextIsEmptyBeforeTheLastValue) {
    OFormatStringStream stream(L"%1 of %2");
    stream << 1;
    EXPECT_TRUE(stream.str().IsEmpty());
}

} // namespace
