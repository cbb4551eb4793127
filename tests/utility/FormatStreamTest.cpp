/*
 * Checks how numbered placeholders in a template are replaced by the values inserted into a format
 * stream, both when the stream keeps its own text and when it writes to another stream. A table of
 * templates drives one parameterised test, and single tests cover numbers, locales, characters,
 * arrays, size limits and starting over. Values are taken in the order of insertion, and the
 * finished text appears once the highest placeholder has its value. The tests therefore insert
 * first, then read str(), and call Reset before using the same template again.
 */
#include "utility/FormatStream.h"
#include "utility/LocaleFacets.h"

#include <gtest/gtest.h>

#include <climits>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ZEL::OFormatStringStream;

// The length is passed on explicitly, so a NUL inside the text would show up in a comparison
// instead of cutting it short.
std::wstring Text(const ZEL::String& text) {
    return std::wstring(text.c_str(), text.Length());
}

struct FormatCase {
    const wchar_t* name;
    std::wstring format;
    std::vector<std::wstring> values;
    std::wstring expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes. Units are narrowed one by one, which suits the plain ASCII names of the table.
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
    // The count is recorded before it is checked, so a negative one is kept for the test even
    // though no text is added for it. Returning count reports full success and keeps the target
    // stream in a good state.
    std::streamsize xsputn(const wchar_t* units, std::streamsize count) override {
        counts.push_back(count);
        if (count > 0)
            text.append(units, static_cast<std::size_t>(count));
        return count;
    }
    // This buffer sets up no put area, so single units arrive here one at a time; they are logged
    // as a count of 1 to keep the record complete.
    int_type overflow(int_type unit) override {
        counts.push_back(1);
        text += traits_type::to_char_type(unit);
        return unit;
    }
};

TEST_P(FormatTest, FillsThePlaceholders) {
    const FormatCase& c = GetParam();
    const ZEL::String format(c.format.c_str(), static_cast<int>(c.format.size()));
    // The same values go through both kinds of stream, one collecting its own text and one writing
    // into the counting buffer, so that each case is checked on both output paths.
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

// The long values are sized around the room a stream has for its values: 1100 units alone are too
// many, while 600 fit once but not twice.
const std::wstring Long1100(1100, L'x');
const std::wstring A600(600, L'a');
const std::wstring B600(600, L'b');

// One occurrence more than the twenty that a template can have filled. With "%1." the first twenty
// are placeholders, of which only the last takes the value, so the text is nineteen dots, "A." and
// then the untouched "%1.".
std::wstring TwentyOneTimes(const wchar_t* unit) {
    std::wstring text;
    for (int i = 0; i < 21; ++i)
        text += unit;
    return text;
}

// All values but the last are "-", so a case can tell which one was used: "%25 %1" with 25 values
// gives "%25 -", as 25 is no placeholder number and %1 takes the first. The count must be at least
// 1, since back() needs an element.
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

// What a standard stream in the global locale writes for the value.
template <class T> std::wstring AsStreamWrites(T value) {
    // A stream takes the global locale at its construction, so the expected text follows whichever
    // locale is global at the time of the call.
    std::wostringstream stream;
    stream << value;
    return stream.str();
}

TEST(FormatStream, WritesIntegersAsAStandardStreamDoes) {
    // The values sit where digit counts and signs change. INT_MIN matters most: its magnitude does
    // not fit in an int, so plain negation would overflow, while INT_MIN + 1 is the lowest value
    // that can be negated.
    const int ints[] = {0, 1, -1, 9, 10, -10, 99, 100, 59, 1440, 123456789, INT_MAX, INT_MIN, INT_MIN + 1};
    for (int value : ints) {
        OFormatStringStream stream(L"<%1>");
        stream << value;
        EXPECT_EQ(Text(stream.str()), L"<" + AsStreamWrites(value) + L">") << value;
    }
    const long longs[] = {0L, -7L, 1000000L, LONG_MAX, LONG_MIN};
    for (long value : longs) {
        OFormatStringStream stream(L"<%1>");
        stream << value;
        EXPECT_EQ(Text(stream.str()), L"<" + AsStreamWrites(value) + L">") << value;
    }
}

// Numbers grouped in threes by a dot.
struct DotGrouping : std::numpunct<wchar_t> {
    wchar_t do_thousands_sep() const override { return L'.'; }
    // The element is the number 3, not the digit '3', and the last group size repeats, so 1234567
    // becomes 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

// Makes a locale the global one for a test.
class GlobalLocale {
public:
    // The call that installs the new locale returns the one before it, which the destructor puts
    // back even when a test leaves its scope early.
    explicit GlobalLocale(const std::locale& locale) : previous_(std::locale::global(locale)) {}
    ~GlobalLocale() { std::locale::global(previous_); }

private:
    std::locale previous_;
};

TEST(FormatStream, WritesNumbersInTheGlobalLocaleItWasMadeIn) {
    // Grouping in threes, and the user's punctuation as the module installs it: a decimal comma and no
    // grouping.
    const std::locale locales[] = {
        std::locale(std::locale::classic(), new DotGrouping),
        std::locale(std::locale::classic(), new CRTBug_UserRadix_NoThousandsSep<wchar_t>("C", L',', L'.'))};
    for (const std::locale& locale : locales) {
        // The guard must come before the stream, because the stream is to pick up the locale that
        // is global when it is made.
        const GlobalLocale global(locale);
        OFormatStringStream stream(L"%1 %2 %3 %4");
        stream << 1234567 << -1234567L << 999 << 2.5;
        EXPECT_EQ(Text(stream.str()), AsStreamWrites(1234567) + L" " + AsStreamWrites(-1234567L) + L" 999 " +
                                          AsStreamWrites(2.5));
        // The second round shows that numbers are still grouped after Reset, and covers zero, a
        // short negative number and INT_MIN, which take different numbers of separators.
        stream.Reset();
        stream << 1000 << 0 << -5 << INT_MIN;
        EXPECT_EQ(Text(stream.str()), AsStreamWrites(1000) + L" 0 -5 " + AsStreamWrites(INT_MIN));
    }
    {
        // The expected texts above come from a standard stream, so this fixed text proves that the
        // grouping really takes effect and that the comparison is not between two ungrouped
        // numbers.
        const GlobalLocale global(locales[0]);
        EXPECT_EQ(AsStreamWrites(1234567), L"1.234.567");
    }
    // Both guards have ended, so a new stream is back to ungrouped digits.
    OFormatStringStream classic(L"%1");
    classic << 1234567;
    EXPECT_EQ(Text(classic.str()), L"1234567");
}

TEST(FormatStream, AValueThatDoesNotFitLeavesItsPlaceAndLaterOnesEmptyWhateverItsKind) {
    // The three streams bracket the room left after 1020 units: the four units of -123 still fit,
    // the five of 12345 do not. Once a value has failed to fit, later ones stay empty too, even a
    // single character.
    const std::wstring almostFull(1020, L'a');
    OFormatStringStream number(L"%1|%2|%3");
    number << almostFull.c_str() << 123456 << L"x";
    EXPECT_EQ(Text(number.str()), almostFull + L"||");
    OFormatStringStream fits(L"%1|%2|%3");
    fits << almostFull.c_str() << -123 << 4;
    EXPECT_EQ(Text(fits.str()), almostFull + L"|-123|");
    OFormatStringStream afterNumber(L"%1|%2|%3");
    afterNumber << almostFull.c_str() << 12345 << ZEL::String(L"x") << L'y';
    EXPECT_EQ(Text(afterNumber.str()), almostFull + L"||");
    // Starting over gives every kind of value its place again.
    afterNumber.Reset();
    afterNumber << 12345 << ZEL::String(L"x") << L'y';
    EXPECT_EQ(Text(afterNumber.str()), L"12345|x|y");
}

TEST(FormatStream, ATextHandedOutStaysAsItWasAfterTheStreamStartsOver) {
    // The values have different lengths, 59, 7 and 1000, so a text that shared its storage with
    // the stream, or kept a stale narrow copy, would differ in its later checks.
    OFormatStringStream stream(L"Next recording in %1 s");
    stream << 59;
    const ZEL::String held = stream.str();
    EXPECT_STREQ(held.NarrowText(), "Next recording in 59 s");
    stream.Reset();
    stream << 7;
    EXPECT_STREQ(stream.str().NarrowText(), "Next recording in 7 s"); // handed out and dropped at once
    stream.Reset();
    stream << 1000;
    const ZEL::String next = stream.str();
    EXPECT_EQ(Text(next), L"Next recording in 1000 s");
    EXPECT_STREQ(next.NarrowText(), "Next recording in 1000 s");
    EXPECT_EQ(Text(held), L"Next recording in 59 s");
    EXPECT_STREQ(held.NarrowText(), "Next recording in 59 s");
}

TEST(FormatStream, InsertsACharacterAsItself) {
    OFormatStringStream stream(L"%1%2%3");
    // A wide character must not go the way of the integers, where the colon would come out as 58.
    stream << 9 << L':' << L'\x00B5';
    EXPECT_EQ(Text(stream.str()), L"9:\x00B5");
}

TEST(FormatStream, InsertsStrings) {
    OFormatStringStream stream(L"%1/%2");
    // A null pointer counts as an empty value: it still uses up its place and completes the text.
    stream << ZEL::String(L"left") << static_cast<const wchar_t*>(nullptr);
    EXPECT_EQ(Text(stream.str()), L"left/");
}

TEST(FormatStream, InsertsTextsHeldInArrays) {
    OFormatStringStream literal(L"Vexil Horolan File (%1)_%2_");
    literal << L"*.zelhoro" << L"*.zelhoro";
    EXPECT_EQ(Text(literal.str()), L"Vexil Horolan File (*.zelhoro)_*.zelhoro_");

    // An array ends at its first NUL, or at its end when it holds none.
    wchar_t shorter[16] = L"ab";
    // The array has no room for a NUL, so only its size can end the read; a read by terminator
    // alone would run past the z.
    const wchar_t unterminated[3] = {L'x', L'y', L'z'};
    const wchar_t guard[] = L"!";
    OFormatStringStream arrays(L"%1|%2|%3");
    arrays << shorter << unterminated << guard;
    EXPECT_EQ(Text(arrays.str()), L"ab|xyz|!");
}

TEST(FormatStream, TwentyPlaceholdersAreFilled) {
    std::wstring format;
    std::wstring expected;
    // The placeholders run from %20 down to %1 while the values run upwards, so each must be
    // matched by number and not by position: 200 comes first in the text and 10 last.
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
    // Nothing reaches the target after the first value, not even the text before %1, because %2 is
    // still open.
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
    // The overlong value leaves the stream without room, and Reset has to clear that state as well
    // as the values, or the short text after it would stay empty.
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
